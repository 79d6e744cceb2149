# tiptoe_target(<name>): the project's warning set, warnings as errors, includes from the root.
function(tiptoe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror
    # -Wrestrict: GCC 12 reports std::string concatenation at -O3 falsely (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wno-restrict> $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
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

# tiptoe_test(<name> SOURCES ... [DEPS ...]): a GoogleTest program registered with CTest.
function(tiptoe_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${TIPTOE_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  tiptoe_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TIPTOE_RESOURCES=${TIPTOE_ROOT}/Resources")
endfunction()

# tiptoe_fuzz_target(<name> SOURCES ... [DEPS ...] SEEDS <dir>...): a libFuzzer program, built only
# with TIPTOE_FUZZ (clang), that ctest runs for 15 seconds from the checked-in seeds. New inputs
# go to the build tree, so the seeds stay as committed. tests/README.md tells how to run longer.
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
  add_test(NAME ${name} COMMAND ${name} -max_total_time=15 -rss_limit_mb=2048 -timeout=10 ${work} ${ARG_SEEDS})
endfunction()
