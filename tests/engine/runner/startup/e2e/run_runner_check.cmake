# Runs the runner headless on an archive and checks its exit code and what
# it wrote. Variables: RUNNER, BUILDER, JSON (an archive description to
# build) or ARCHIVE (a file to run), CORRUPT (damages for archive-build, applied
# in order), RC
# (expected exit code), EXPECT (regular expressions that must match the
# output in this order), REJECT (regular expressions that must not match
# anywhere in the output), ARGS (more runner arguments), WINDOWED (run with a
# window instead of -headless), WORK (scratch folder), SECONDS (how long
# the run may take; with RC "timeout" the run is expected to go on until then).
# Files the game writes go to WORK/data (the save area's root), never to the
# user's own.
if(NOT SECONDS)
  set(SECONDS 30)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(JSON)
  set(ARCHIVE ${WORK}/game.win)
  set(build_args ${JSON} -o ${ARCHIVE})
  foreach(damage ${CORRUPT})
    list(APPEND build_args --corrupt ${damage})
  endforeach()
  execute_process(COMMAND ${BUILDER} ${build_args} RESULT_VARIABLE build_rc OUTPUT_VARIABLE build_out ERROR_VARIABLE build_out)
  if(NOT build_rc EQUAL 0)
    message(FATAL_ERROR "archive-build failed (${build_rc}): ${build_out}")
  endif()
endif()
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(mode -headless)
if(WINDOWED)
  set(mode "")
endif()
execute_process(
  COMMAND ${RUNNER} ${mode} -game ${ARCHIVE} -output ${WORK}/output.txt -debugoutput ${WORK}/runtime.txt ${ARGS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${SECONDS})
set(text "")
foreach(f output.txt runtime.txt)
  if(EXISTS ${WORK}/${f})
    file(READ ${WORK}/${f} part)
    string(APPEND text "${part}")
  endif()
endforeach()
string(APPEND text "${out}${err}")
file(WRITE ${WORK}/all.txt "${text}")
if("${RC}" STREQUAL "timeout" AND "${rc}" MATCHES "timeout")
  set(rc timeout)
endif()
if(NOT "${rc}" STREQUAL "${RC}")
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}\n--- output ---\n${text}")
endif()
set(rest "${text}")
foreach(pattern ${EXPECT})
  string(REGEX MATCH "${pattern}" found "${rest}")
  if(found STREQUAL "")
    message(FATAL_ERROR "not found in order: ${pattern}\n--- output ---\n${text}")
  endif()
  string(FIND "${rest}" "${found}" at)
  string(LENGTH "${found}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
foreach(pattern ${REJECT})
  string(REGEX MATCH "${pattern}" found "${text}")
  if(NOT found STREQUAL "")
    message(FATAL_ERROR "found, but must not be: ${pattern}\n--- output ---\n${text}")
  endif()
endforeach()
message(STATUS "ok: exit code ${rc}")
