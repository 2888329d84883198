# The built-in player through the whole game, once: it is the longest check we have, so CI
# runs it on the optimised build only, not again under the sanitizers.
if(NOT MF_SANITIZE)
  add_test(NAME autoplay_wins_every_level
           COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:mirefang> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/autoplay-run
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/AutoplayRun.cmake)
  set_tests_properties(autoplay_wins_every_level PROPERTIES TIMEOUT 3000)
endif()

# The built-in player's steering and route finding on small maps, and its way through
# levels in the headless test world.
add_executable(autoplay_tests AutoplayGroundTest.cpp AutoplayPlayerTest.cpp AutoplaySteeringTest.cpp)
target_link_libraries(autoplay_tests PRIVATE mf_autoplay mf_testsupport GTest::gtest_main mf_warnings)
gtest_discover_tests(autoplay_tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
