# Renders the game in a real window under Xvfb and fails on a blank or single-colour frame.
# cmake -DBINARY=... -DWORK=... -DARGS="..." -DMIN_COLOURS=N [-DSCRIPT="T line/T line"]
#       [-DWORLD_AT=X,Y] -P ShellRenderCheck.cmake
# SCRIPT: script lines separated by "/"; WORLD_AT: a pixel that must show the world, not
# the window's clear colour.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
if(SCRIPT)
  string(REPLACE "/" "\n" lines "${SCRIPT}")
  file(WRITE "${WORK}/script.txt" "${lines}\n")
  list(APPEND extra --script "${WORK}/script.txt")
endif()
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" "${BINARY}" --prefs "${WORK}/prefs.json"
          --analytics "${WORK}/analytics.jsonl" --window 1280x720 ${extra}
          --screenshot 2.5 "${WORK}/frame.png" --max-seconds 3 --stats
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${result}):\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/frame.png")
  message(FATAL_ERROR "no screenshot was written:\n${err}")
endif()
execute_process(COMMAND convert "${WORK}/frame.png" -format "%k %w %h" info: OUTPUT_VARIABLE info RESULT_VARIABLE cr)
separate_arguments(fields UNIX_COMMAND "${info}")
list(GET fields 0 colours)
list(GET fields 1 width)
list(GET fields 2 height)
if(NOT width EQUAL 1280 OR NOT height EQUAL 720)
  message(FATAL_ERROR "the frame is ${width}x${height}, not 1280x720")
endif()
if(colours LESS MIN_COLOURS)
  message(FATAL_ERROR "the frame has only ${colours} colours: blank or flat")
endif()
if(WORLD_AT)
  execute_process(COMMAND convert "${WORK}/frame.png" -format "%[pixel:p{${WORLD_AT}}]" info: OUTPUT_VARIABLE pixel)
  # The clear colour of src/shell/DesktopShell.cpp: nothing of the level was drawn there.
  if(pixel MATCHES "^srgba?\\(23,36,28")
    message(FATAL_ERROR "the pixel at ${WORLD_AT} is the clear colour: the world is not drawn")
  endif()
  # Black: nothing at all was put there, not even the clear colour.
  if(pixel MATCHES "^srgba?\\(0,0,0[,)]")
    message(FATAL_ERROR "the pixel at ${WORLD_AT} is black: the world's picture was not put in the window")
  endif()
endif()
if(NOT err MATCHES "stats frames=[0-9]+ app_seconds=")
  message(FATAL_ERROR "no stats line:\n${err}")
endif()
message(STATUS "${colours} colours")
