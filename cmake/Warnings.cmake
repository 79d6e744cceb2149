# A unity build (CMAKE_UNITY_BUILD, scripts/test's GCC stage) compiles a target's sources as a few
# files that #include them. GCC then takes each source for a header and, where a class of it holds
# a member whose type is in the source's anonymous namespace, warns (-Wsubobject-linkage) of the
# clash a header included by several files would cause; a source is compiled once, so it cannot.
set(tiptoe_unity_warnings)
if(CMAKE_UNITY_BUILD)
  set(tiptoe_unity_warnings $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# tiptoe_target(<name>): the project's warning set, warnings as errors, includes from the root.
function(tiptoe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror
    # -Wrestrict: GCC 12 reports std::string concatenation at -O3 falsely (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wno-restrict> $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>
    ${tiptoe_unity_warnings})
endfunction()

# With TIPTOE_FUZZ every library carries the fuzzer's coverage instrumentation: the readers the fuzz
# targets exist for live in the libraries, and a reader built without it is invisible to the fuzzer
# (it finds one path and stays there). The instrumentation calls into a runtime, so every program
# links that runtime; the fuzz programs add libFuzzer itself (tiptoe_fuzz_target).
if(TIPTOE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TIPTOE_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# Precompiled headers. Nearly every source reaches nlohmann/json.hpp (through the field codecs) and
# the large standard headers, and every test the test framework's; parsing them again in each file
# was most of the compile time (a test file: 10 s of CPU, 7 of them in the front end). One header is
# compiled per kind of target, libraries and tests, and every target of that kind reuses it, so it
# costs one compile however many targets there are. Only packaged headers go in: ours change too
# often, and a file must still include what it uses (a build with TIPTOE_PCH=OFF shows one that
# does not). Clang only, by default: GCC at -O3 inlines differently after a precompiled header and
# then warns where the same file without one does not (a -Wstringop-overflow inside std::string,
# GCC 12), and GCC builds to see the warnings the game's own -O3 build gets.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(tiptoe_pch_default ON)
else()
  set(tiptoe_pch_default OFF)
endif()
option(TIPTOE_PCH "Precompile the standard, JSON and test framework headers" ${tiptoe_pch_default})
set(TIPTOE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)

# A precompiled header is refused where the compiler's flags differ from its own (clang stops at
# -pthread, GCC at feature macros). Most libraries and tests see SDL's flags through the desktop
# library and the rest do not, so every target that reuses a header gets them: they only name
# threads and C library features that C++ has switched on anyway.
if(TIPTOE_PCH)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TIPTOE_PCH_SDL2 REQUIRED sdl2)
  set(TIPTOE_PCH_FLAGS ${TIPTOE_PCH_SDL2_CFLAGS_OTHER})
endif()

# tiptoe_pch(<target> <holder>): <target> reuses the precompiled header of <holder>, a target made
# here only to hold it, with the compile options of its kind (made by the first caller).
function(tiptoe_pch target holder)
  if(NOT TIPTOE_PCH)
    return()
  endif()
  if(NOT TARGET ${holder})
    set(source ${CMAKE_BINARY_DIR}/${holder}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Holds the precompiled header its kind of target reuses.\n")
    endif()
    add_library(${holder} OBJECT ${source})
    tiptoe_warnings(${holder})
    target_compile_options(${holder} PRIVATE ${TIPTOE_PCH_FLAGS})
    set(headers ${TIPTOE_PCH_HEADERS})
    if(holder STREQUAL "tiptoe_test_pch")
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    if(holder STREQUAL "tiptoe_library_pch" AND TIPTOE_FUZZ)
      target_compile_options(${holder} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  target_compile_options(${target} PRIVATE ${TIPTOE_PCH_FLAGS})
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# tiptoe_library(<name> SOURCES ... [DEPS ...]): one static library per engine module or game subsystem.
function(tiptoe_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${TIPTOE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tiptoe_warnings(${name})
  if(TIPTOE_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  tiptoe_pch(${name} tiptoe_library_pch)
  # The folder a library is and what it declares it uses, for the include check
  # (tests/style/include_check.cmake). A library made by a function elsewhere names its sources
  # with absolute paths: its folder is theirs.
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  list(GET ARG_SOURCES 0 first)
  if(IS_ABSOLUTE ${first})
    get_filename_component(folder ${first} DIRECTORY)
  endif()
  file(RELATIVE_PATH folder ${TIPTOE_ROOT} ${folder})
  list(FILTER ARG_DEPS INCLUDE REGEX "^tiptoe_")
  string(REPLACE ";" " " deps "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY TIPTOE_LIBRARIES "${name}|${folder}|${deps}")
endfunction()

# tiptoe_test(<name> SOURCES ... [DEPS ...] [COST <seconds>]): a GoogleTest program registered with
# CTest, one test per case. COST, for a program with a case that takes minutes in the sanitizer
# build, has ctest start its cases among the first, before the short ones fill every core (ctest
# keeps its own measurements after the first run; this is for the first).
function(tiptoe_test name)
  cmake_parse_arguments(ARG "" "COST" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${TIPTOE_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  tiptoe_warnings(${name})
  tiptoe_pch(${name} tiptoe_test_pch)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TIPTOE_RESOURCES=${TIPTOE_ROOT}/Resources" COST ${ARG_COST})
endfunction()

# tiptoe_fuzz_target(<name> SOURCES ... [DEPS ...] SEEDS <dir>...): a libFuzzer program, built only
# with TIPTOE_FUZZ (clang), that ctest runs for TIPTOE_FUZZ_SECONDS from the checked-in seeds. New
# inputs go to the build tree, so the seeds stay as committed. tests/README.md tells how to run
# longer. In ctest a target shows that every seed still reads cleanly and that the first thousands of
# mutations find nothing; the deep search is the long runs, which no test suite can afford.
set(TIPTOE_FUZZ_SECONDS 5 CACHE STRING "Seconds ctest runs each fuzz target")
function(tiptoe_fuzz_target name)
  if(NOT TIPTOE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${TIPTOE_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tiptoe_warnings(${name})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${TIPTOE_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 ${work} ${ARG_SEEDS})
endfunction()
