# Installs the game into a scratch prefix, moves the whole tree elsewhere, and plays level 1
# from the moved copy: the binary must find its content beside itself, not where it was built.
# cmake -DBUILD=<build tree> -DWORK=<scratch folder> -P RelocatedInstall.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/installed"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${err}")
endif()
file(RENAME "${WORK}/installed" "${WORK}/moved")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=MIREFANG_DATA "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/home/data"
          "XDG_STATE_HOME=${WORK}/home/state" "${WORK}/moved/bin/mirefang" --headless --level 1 --max-seconds 2
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the moved install did not run (${result}):\n${out}\n${err}")
endif()
