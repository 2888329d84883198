# The desktop shell's own checks: its pure parts (model files, meshes, sound synthesis,
# layout, stats, files) as unit tests, and the real window rendered under Xvfb.
add_executable(shell_tests
  ${CMAKE_SOURCE_DIR}/tests/shell/AudioSynthTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/Mat4Test.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/ModelFileTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/PrimitiveMeshTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/ShellFilesTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/UiLayoutTest.cpp)
target_link_libraries(shell_tests PRIVATE mf_shell GTest::gtest_main mf_warnings)
target_compile_definitions(shell_tests PRIVATE MF_CONTENT_DIR="${MF_SOURCE_CONTENT_DIR}")
gtest_discover_tests(shell_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
