# Test registration shared by the native and the WebAssembly builds.
#
# Calendar code must give the same days in every time zone, so each core test
# executable runs once per zone below. Under Emscripten the toolchain's
# cross-compiling emulator (Node.js) runs the tests, and Node's Date reads TZ.
if(NOT VUO_BUILD_TESTS)
  return()
endif()
enable_testing()

set(VUO_TEST_ZONES
  UTC
  America/Los_Angeles   # west of UTC, DST at 02:00
  Asia/Kolkata          # east of UTC, half-hour offset
  America/Sao_Paulo     # DST began at midnight in 2018: 2018-11-04 00:00 did not exist
  Pacific/Kiritimati    # UTC+14, the earliest calendar day on Earth
)

find_program(NODE_EXECUTABLE node REQUIRED)
if(EMSCRIPTEN)
  # Emscripten's default runner passes a flag the machine's Node.js refuses.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_EXECUTABLE})
endif()

if(NOT TARGET GTest::gtest_main)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  block()
    # Its warnings are not ours to fix: VUO_WERROR covers the project's code.
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endblock()
endif()

# vuo_add_zoned_tests(<name> COMMAND <command...>)
#   One test per zone of VUO_TEST_ZONES, named <name>.<zone>.
function(vuo_add_zoned_tests name)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  foreach(zone IN LISTS VUO_TEST_ZONES)
    string(REPLACE "/" "_" zone_name ${zone})
    add_test(NAME ${name}.${zone_name} COMMAND ${ARG_COMMAND})
    set_tests_properties(${name}.${zone_name} PROPERTIES ENVIRONMENT "TZ=${zone};LANG=C.UTF-8")
  endforeach()
endfunction()

# vuo_add_test(<target> SOURCES <files...> LIBS <libs...> [ZONED])
function(vuo_add_test target)
  cmake_parse_arguments(ARG "ZONED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(EMSCRIPTEN)
    # Node.js of this Emscripten cannot fetch a separate .wasm file.
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
  endif()
  if(ARG_ZONED)
    vuo_add_zoned_tests(${target} COMMAND ${target})
  else()
    add_test(NAME ${target} COMMAND ${target})
  endif()
endfunction()
