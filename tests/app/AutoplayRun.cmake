# The whole game played by the built-in player from fresh prefs: every level won at the
# first try, 300 coins a level, and no swallowed failure anywhere in the shipped content.
# Run as: cmake -DBINARY=... -DWORK=... -P AutoplayRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${BINARY}" --headless --autoplay --levels 1-25 --offline --prefs "${WORK}/prefs.json"
          --trace "${WORK}/trace.txt" --analytics "${WORK}/analytics.jsonl"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game exited with ${code}: ${err}")
endif()

string(REGEX MATCHALL "autoplay level [0-9]+ [a-z]+ [0-9.]+" attempts "${out}")
list(LENGTH attempts count)
if(NOT count EQUAL 25)
  message(FATAL_ERROR "25 attempts expected, ${count} made:\n${out}")
endif()
foreach(level RANGE 1 25)
  math(EXPR at "${level} - 1")
  list(GET attempts ${at} line)
  if(NOT line MATCHES "^autoplay level ${level} complete ")
    message(FATAL_ERROR "attempt ${level} is \"${line}\", not a win of level ${level}:\n${out}")
  endif()
endforeach()

file(READ "${WORK}/prefs.json" prefs)
string(JSON coins GET "${prefs}" coin_collect)
if(NOT coins EQUAL 7500)
  message(FATAL_ERROR "coin_collect is ${coins}, not 7500")
endif()

file(STRINGS "${WORK}/trace.txt" traced)
list(LENGTH traced lines)
if(lines EQUAL 0)
  message(FATAL_ERROR "nothing was traced")
endif()
file(STRINGS "${WORK}/trace.txt" failures REGEX "^[0-9.]+ error ")
if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "swallowed failures in shipped content:\n${shown}")
endif()
message(STATUS "${out}")
