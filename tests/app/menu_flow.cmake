target_sources(app_tests PRIVATE MenuFlowTest.cpp)
