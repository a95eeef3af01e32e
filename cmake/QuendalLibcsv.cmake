# libcsv (Debian libcsv-dev) has no CMake package of its own: one imported
# target, found once, for every library that reads or writes CSV.
if(NOT TARGET Libcsv::csv)
  find_path(LIBCSV_INCLUDE_DIR csv.h REQUIRED)
  find_library(LIBCSV_LIBRARY csv REQUIRED)
  add_library(Libcsv::csv UNKNOWN IMPORTED)
  set_target_properties(Libcsv::csv PROPERTIES IMPORTED_LOCATION "${LIBCSV_LIBRARY}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${LIBCSV_INCLUDE_DIR}")
endif()
