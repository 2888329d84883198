# Builds probe PROBE_ok, which must build, and PROBE_bad, which must fail on its one include
# of HEADER (a failure anywhere else proves nothing).
# cmake -DBUILD=<build tree> -DPROBE=<target stem> -DSOURCE=<the bad probe's source> -DHEADER=<header> -P LayerProbe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${PROBE}_ok
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the probe with an allowed include does not build:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${PROBE}_bad
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} is reachable from this layer")
endif()
string(FIND "${out}" "${SOURCE}:1:10: fatal error: ${HEADER}: No such file or directory" gcc)
string(FIND "${out}" "${SOURCE}:1:10: fatal error: '${HEADER}' file not found" clang)
if(gcc EQUAL -1 AND clang EQUAL -1)
  message(FATAL_ERROR "the probe failed, but not because ${HEADER} is out of reach:\n${out}")
endif()
