# The Debian package: `cpack -G DEB` in a build folder makes
# quendal_VERSION_ARCH.deb holding the installed tree under /usr, with its
# runtime dependencies found by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_PACKAGE_NAME quendal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Quendal maintainers <maintainers@quendal.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Full-screen terminal programs for people who bet on greyhound races:\n betting advice from race scores, a track database and factor files.")
set(CPACK_STRIP_FILES ON)
include(CPack)
