# The menu from a fresh launch to a started level, through the real binary.
foreach(flow plain focus_lost)
  add_test(NAME app.menu_flow.${flow}
    COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:mirefang> -DFLOW=${flow}
            -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/menu_flow_${flow}.txt
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/menu_flow_${flow}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/menu_flow_check.cmake)
  set_tests_properties(app.menu_flow.${flow} PROPERTIES TIMEOUT 120)
endforeach()
