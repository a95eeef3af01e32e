# The man pages quendal(1) and quendal-files(5), built from their scdoc
# sources in docs/man/ when scdoc is found (the install then includes them).
find_program(SCDOC_PROGRAM scdoc)
set(QUENDAL_MAN_PAGES)
if(SCDOC_PROGRAM)
  set(QUENDAL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
  foreach(page quendal.1 quendal-files.5)
    set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.scd)
    set(output ${QUENDAL_MAN_DIR}/${page})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENDAL_MAN_DIR}
      COMMAND sh -c "\"$0\" < \"$1\" > \"$2.partial\" && mv -f \"$2.partial\" \"$2\"" ${SCDOC_PROGRAM}
              ${source} ${output}
      DEPENDS ${source}
      COMMENT "Making the man page ${page}"
      VERBATIM)
    list(APPEND QUENDAL_MAN_PAGES ${output})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${QUENDAL_MAN_PAGES})
else()
  message(STATUS "scdoc not found: the man pages are not built or installed")
endif()
