# Flags for the project's own code. g++ 12 reports std::string's inlined copies as overlapping
# or out of bounds at -O1 and above (false positives inside the standard library); those two
# checks are off where they misfire.
add_compile_options(-Wall -Wextra)
# Every target of the build is the project's own (the libraries it uses come from the system).
if(ARDV_WERROR)
  add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

# The sanitized build compiles the sources of every target several to a unit: most of a file's
# build time is parsing the same headers. The normal build does so for the test programs only
# (see ardv_add_gtest): the compiler inlines across the files of a unit, and the product's measured
# speed is that of its files compiled one at a time. Names at file scope must therefore differ
# between the files of a target; a file that cannot share a unit is marked
# SKIP_UNITY_BUILD_INCLUSION beside its target. -DARDV_UNITY_BUILD=ON|OFF chooses for the libraries
# and programs of either build.
option(ARDV_UNITY_BUILD "Compile the sources of libraries and programs several to a unit" ${ARDV_SANITIZE})
set(CMAKE_UNITY_BUILD ${ARDV_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "How many sources of a target share a unit")

if(ARDV_SANITIZE)
  # -O1 and line tables only: fast to build, and reports still name files and lines.
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
if(ARDV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ARDV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# ardv_sanitizer_defaults(TARGET): in a sanitized build, the executable TARGET carries the leak
# checker's suppressions for what system libraries keep for the life of the process.
function(ardv_sanitizer_defaults target)
  if(ARDV_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/lsan_suppressions.cpp)
  endif()
endfunction()

# ardv_add_gtest(NAME SOURCES... [LIBS ...]) builds one test program and registers its tests with ctest.
# Test discovery runs when the tests run, so a build does not execute test programs.
# Test programs share one precompiled header of the test framework and the standard library
# (parsing them is most of a test file's build time) and are optimised lightly; in the sanitized
# build not at all: there, making the instrumented code of their many checks was most of their
# build time, and the code under test keeps its own level.
include(GoogleTest)
set(ARDV_TEST_DEFINITIONS
  ARDV_SHARED_DATA_DIR="${ARDV_SHARED_DATA_DIR}"
  ARDV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ARDV_BINARY_DIR="${CMAKE_BINARY_DIR}")
set(ARDV_TEST_OPTIONS $<IF:$<BOOL:${ARDV_SANITIZE}>,-O0,-O1>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds -Wno-stringop-overflow>)
function(ardv_test_pch_target)
  if(TARGET ardv_test_pch)
    return()
  endif()
  # An executable, so the header is compiled as the test programs are (position-independent
  # executable code, not library code); a header built otherwise would not be used.
  add_executable(ardv_test_pch ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
  target_link_libraries(ardv_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(ardv_test_pch PRIVATE ${ARDV_TEST_DEFINITIONS})
  target_compile_options(ardv_test_pch PRIVATE ${ARDV_TEST_OPTIONS} -Winvalid-pch)
  target_precompile_headers(ardv_test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <cstdint> <cstring> <filesystem> <fstream> <functional> <map> <memory>
    <set> <sstream> <string> <string_view> <unordered_map> <vector>)
endfunction()

function(ardv_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  ardv_test_pch_target()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${ARDV_TEST_DEFINITIONS})
  target_compile_options(${name} PRIVATE ${ARDV_TEST_OPTIONS} -Winvalid-pch)
  target_precompile_headers(${name} REUSE_FROM ardv_test_pch)
  # Test files are compiled several to a unit, as every target is (and also when the other targets
  # are not): most of their build time is parsing the same headers and instantiating the same
  # templates. Names at file scope must therefore differ between the files of a program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ARDV_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  ardv_sanitizer_defaults(${name})
endfunction()

# ardv_add_bench(NAME SOURCES... [LIBS ...]) builds one Google Benchmark program.
function(ardv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE ARDV_SHARED_DATA_DIR="${ARDV_SHARED_DATA_DIR}")
endfunction()

# ardv_add_subdirectories() adds every direct sub-folder of the current folder that has a
# CMakeLists.txt, in name order, so that a new area joins the build without editing its parent.
function(ardv_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ardv_export_host_functions(TARGET): the executable TARGET exports the host functions by name
# (and nothing else), so that a plug-in it loads can bind them.
function(ardv_export_host_functions target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_options(${target} PRIVATE "-Wl,--version-script=${CMAKE_SOURCE_DIR}/host/sdk/host_exports.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/host/sdk/host_exports.map)
endfunction()
