# Install rules: `cmake --install BUILD --prefix P` lays out
#   P/bin/quendal                               the command
#   P/libexec/quendal/{title,menu,betting,tracks,factors,make-track-rec,make-factor-val}
#   P/share/quendal/{S002.SCN,S004.SCN}         the screen images
#   P/share/quendal/demo/                       the demo disk (race files, TRACK.REC, FACTOR.VAL, CONFIG.FIL)
#   P/share/man/man1/quendal.1, P/share/man/man5/quendal-files.5   (when scdoc was found)
#   P/share/doc/quendal/                        README.md, CONTRIBUTING.md, and the guides in docs/
#                                               (as in the source tree, so the README's links hold)
# The launcher finds the programs and files relative to itself
# (cli/install_layout.h), so these folder names are fixed here rather than
# taken from GNUInstallDirs.
set(QUENDAL_PROGRAMS_DIR libexec/quendal)
set(QUENDAL_SHARE_DIR share/quendal)

install(TARGETS quendal RUNTIME DESTINATION bin)
install(TARGETS title menu betting tracks factors make-track-rec make-factor-val
        RUNTIME DESTINATION ${QUENDAL_PROGRAMS_DIR})
install(FILES ${CMAKE_BINARY_DIR}/images/S002.SCN ${CMAKE_BINARY_DIR}/images/S004.SCN
        DESTINATION ${QUENDAL_SHARE_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/demo-disk/ DESTINATION ${QUENDAL_SHARE_DIR}/demo
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(QUENDAL_MAN_PAGES)
  install(FILES ${CMAKE_BINARY_DIR}/man/quendal.1 DESTINATION share/man/man1)
  install(FILES ${CMAKE_BINARY_DIR}/man/quendal-files.5 DESTINATION share/man/man5)
endif()
file(GLOB QUENDAL_GUIDES ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CONTRIBUTING.md DESTINATION share/doc/quendal)
install(FILES ${QUENDAL_GUIDES} DESTINATION share/doc/quendal/docs)
