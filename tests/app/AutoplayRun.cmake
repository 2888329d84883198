# The whole game played by the built-in player, each level from fresh prefs in its own
# process: every level won at the first try, 300 coins each, the prefs named on the command
# line left alone, and no swallowed failure anywhere in the shipped content. Then the
# merged results of parallel levels against the same levels played one run after another.
# Run as: cmake -DBINARY=... -DWORK=... -P AutoplayRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
execute_process(
  COMMAND "${BINARY}" --headless --autoplay --levels 1-25 --jobs ${cores} --offline --prefs "${WORK}/prefs.json"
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
if(EXISTS "${WORK}/prefs.json")
  message(FATAL_ERROR "the levels wrote to the prefs they were only to copy")
endif()

file(STRINGS "${WORK}/trace.txt" traced)
list(LENGTH traced lines)
if(lines EQUAL 0)
  message(FATAL_ERROR "nothing was traced")
endif()
file(STRINGS "${WORK}/trace.txt" coins REGEX "^[0-9.]+ set coin_collect ")
file(STRINGS "${WORK}/trace.txt" won REGEX "^[0-9.]+ set coin_collect 300$")
list(LENGTH coins earned)
list(LENGTH won rewarded)
if(NOT earned EQUAL 25 OR NOT rewarded EQUAL 25)
  message(FATAL_ERROR "25 levels of 300 coins expected:\n${coins}")
endif()
file(STRINGS "${WORK}/trace.txt" failures REGEX "^[0-9.]+ error ")
if(failures)
  list(JOIN failures "\n" shown)
  message(FATAL_ERROR "swallowed failures in shipped content:\n${shown}")
endif()
# What a player hears: every clip a whole game's own events start.
foreach(clip click bite eat splash drip complete ambient)
  file(STRINGS "${WORK}/trace.txt" heard REGEX "^[0-9.]+ sound ${clip}$")
  if(NOT heard)
    message(FATAL_ERROR "no 'sound ${clip}' line in the whole game's trace")
  endif()
endforeach()
file(STRINGS "${WORK}/analytics.jsonl" events REGEX "\"LevelComplete[0-9]+\"")
list(LENGTH events completed)
if(NOT completed EQUAL 25)
  message(FATAL_ERROR "25 LevelComplete events expected, ${completed} written")
endif()
message(STATUS "${out}")

# Levels 1 to 3 in parallel give what three runs of one level each give, in level order.
execute_process(
  COMMAND "${BINARY}" --headless --autoplay --levels 1-3 --jobs 3 --offline --prefs "${WORK}/none.json"
          --trace "${WORK}/parallel.txt" --analytics "${WORK}/parallel.jsonl"
  OUTPUT_VARIABLE parallelOut RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the parallel run exited with ${code}")
endif()
set(sequentialTrace "")
set(sequentialOut "")
foreach(level RANGE 1 3)
  execute_process(
    COMMAND "${BINARY}" --headless --autoplay --levels ${level}-${level} --offline --prefs "${WORK}/one${level}.json"
            --trace "${WORK}/one${level}.txt" --analytics "${WORK}/one${level}.jsonl"
    OUTPUT_VARIABLE oneOut RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the run of level ${level} exited with ${code}")
  endif()
  file(READ "${WORK}/one${level}.txt" oneTrace)
  string(APPEND sequentialTrace "${oneTrace}")
  string(APPEND sequentialOut "${oneOut}")
endforeach()
file(READ "${WORK}/parallel.txt" parallelTrace)
if(NOT parallelTrace STREQUAL sequentialTrace)
  message(FATAL_ERROR "the parallel trace of levels 1-3 differs from the three runs one after another")
endif()
if(NOT parallelOut STREQUAL sequentialOut)
  message(FATAL_ERROR "the parallel report differs:\n${parallelOut}\nagainst\n${sequentialOut}")
endif()
