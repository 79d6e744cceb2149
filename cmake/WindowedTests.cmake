# Tests that open the game's real window on a virtual display (xvfb-run) and render with Mesa's
# software rasteriser. They are the slow part of the suite: register them all through
# tiptoe_windowed_test so that they share one environment and ctest can plan around them.

find_program(XVFB_RUN xvfb-run REQUIRED)

# tiptoe_windowed_test(<name> COMMAND <command>... [TIMEOUT <seconds>] [COST <seconds>]
#                      [ENVIRONMENT <VAR=value>...])
# A windowed test, labelled "windowed" (scripts/test leaves them out of the GCC stage). COST is the
# time it takes on a small machine: ctest starts the most costly tests first, so a long windowed
# test does not start last and hold the whole run up while the other cores sit idle (ctest keeps
# its own measurements after the first run; this is for the first). Leak checks stay off: Mesa and
# D-Bus keep allocations past exit from libraries already unloaded, which LeakSanitizer cannot tell
# apart from ours; the headless tests check our code for leaks. ENVIRONMENT comes after the shared
# settings and so overrides them.
function(tiptoe_windowed_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT ARG_COMMAND)
    message(FATAL_ERROR "tiptoe_windowed_test(${name}): COMMAND is missing")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 60)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set(environment LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    ${ARG_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES LABELS windowed TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
    ENVIRONMENT "${environment}")
endfunction()
