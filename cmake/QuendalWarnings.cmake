# The warnings every target of the project is compiled with: each target
# links quendal_warnings PRIVATE, so the flags reach the project's own
# sources and nothing that merely links a library of it.
add_library(quendal_warnings INTERFACE)
target_compile_options(quendal_warnings INTERFACE -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 (fixed in GCC 13).
  target_compile_options(quendal_warnings INTERFACE -Wno-restrict)
endif()
