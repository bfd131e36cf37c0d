# Header-only libraries from Debian's packages, for the WebAssembly build.
#
# Emscripten's toolchain looks for packages only in its own sysroot, and the
# system's include folder cannot join its search path: the C library headers
# there are glibc's, not musl's. So each library's own folder of headers is
# reached through a link in a folder of the build that holds nothing else.
#
# vuo_system_headers(<target> <header> [DEFINITIONS <definitions...>])
#   <header>: a header of the library, by the path its users include, e.g. fmt/format.h
function(vuo_system_headers target header)
  cmake_parse_arguments(ARG "" "" "DEFINITIONS" ${ARGN})
  string(MAKE_C_IDENTIFIER "VUO_HEADERS_${header}" found)
  find_path(${found} ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  string(REGEX REPLACE "/.*" "" folder ${header})
  set(links ${CMAKE_BINARY_DIR}/system-headers)
  file(MAKE_DIRECTORY ${links})
  file(CREATE_LINK ${${found}}/${folder} ${links}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${links})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINITIONS})
endfunction()
