# The built-in player through the whole game, once: it is the longest check we have.
add_executable(autoplay_run_test GameProcess.cpp AutoplayRunTest.cpp)
target_link_libraries(autoplay_run_test PRIVATE GTest::gtest_main mf_warnings nlohmann_json::nlohmann_json)
target_include_directories(autoplay_run_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(autoplay_run_test PRIVATE MF_BINARY="$<TARGET_FILE:mirefang>")
add_dependencies(autoplay_run_test mirefang)
gtest_discover_tests(autoplay_run_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 1500)
