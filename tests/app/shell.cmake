# The view library's checks (the frame read from scenes, camera views, the bindings against
# the README, meshes, sound synthesis, layout, stats, files) link no shell code;
# the shell's own (input mapping, holds) link the shell but open no window: the input
# mapping is fed SDL event structs and plays a level in the test world.
add_executable(view_tests
  ${CMAKE_SOURCE_DIR}/tests/view/AudioSynthTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/BindingsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/CameraViewTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/ControlsButtonSlotTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/FrameExtractorTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/GlyphSetTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/GraphicsQualityTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/LineOfSightTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/Mat4Test.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/PlayerSettingsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/PrimitiveMeshTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/RecentlyDrawnTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/FrustumTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/StillPictureTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/SunShadowCacheTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/SunShadowTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/UiLayoutTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/UploadBudgetTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/ViewFilesTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/view/WindowCoverTest.cpp)
# The frame is read from scenes the test world opens (fixtures and shipped levels).
target_link_libraries(view_tests PRIVATE mf_view mf_testsupport GTest::gtest_main mf_warnings)
target_include_directories(view_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(view_tests PRIVATE MF_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                              MF_README="${CMAKE_SOURCE_DIR}/README.md")
gtest_discover_tests(view_tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)

add_executable(shell_tests
  ${CMAKE_SOURCE_DIR}/tests/shell/BindingsInputTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/GamepadsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/PointerHoldsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/ShareChooserTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/ShellInputTest.cpp)
target_link_libraries(shell_tests PRIVATE mf_shell mf_testsupport mf_app GTest::gtest_main mf_warnings)
gtest_discover_tests(shell_tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)

# The shell's checks that need a GL context: a hidden window, under Xvfb.
add_executable(shell_gl_tests ${CMAKE_SOURCE_DIR}/tests/shell/DepthCopyTest.cpp
                              ${CMAKE_SOURCE_DIR}/tests/shell/FontTextureTest.cpp)
target_link_libraries(shell_gl_tests PRIVATE mf_shell mf_shell_internals GTest::gtest_main mf_warnings)

# The real window under Xvfb: the splash, a level with its HUD, minimap and 3D world, the
# paused level, still drawn behind the pause menu from where the camera last was, and the
# level under way at each quality (its view stretched at low, resolved from samples at high).
# Each check: name|arguments|script lines separated by "/"|a pixel that must show the world.
find_program(XVFB_RUN xvfb-run)
find_program(IM_CONVERT convert)
if(XVFB_RUN AND IM_CONVERT)
  if(MF_SANITIZE)
    find_library(MF_DBUS_LIBRARY NAMES libdbus-1.so.3 dbus-1)
    find_file(MF_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri)
    if(MF_DBUS_LIBRARY AND MF_GL_DRIVER)
      set(MF_KEEP_LOADED "${MF_DBUS_LIBRARY}:${MF_GL_DRIVER}")
    endif()
  endif()
  foreach(check "splash|||" "level|--level 3||" "paused|--level 3|0.5 click lvlStart/2.0 click OnPauseClick|640,20"
                "low|--level 3 --quality low|0.5 click lvlStart|640,600"
                "medium|--level 3 --quality medium|0.5 click lvlStart|640,600"
                "high|--level 3 --quality high|0.5 click lvlStart|640,600")
    string(REPLACE "|" ";" parts "${check}")
    list(GET parts 0 name)
    list(GET parts 1 args)
    list(GET parts 2 script)
    list(GET parts 3 world)
    add_test(NAME shell.window_renders_${name}
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:mirefang> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/window-${name}
                     -DARGS=${args} -DSCRIPT=${script} -DWORLD_AT=${world} -DMIN_COLOURS=40
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/ShellRenderCheck.cmake)
    set_tests_properties(shell.window_renders_${name} PROPERTIES TIMEOUT 180 RESOURCE_LOCK xvfb)
    if(MF_SANITIZE)
      # Leaks are checked here too, with what D-Bus keeps for the process's life forgiven by
      # name. The GL driver and D-Bus are loaded from the start so they stay mapped to the
      # end: once SDL or GL unloads them, the leak check can neither name their frames nor
      # see the memory their globals still point to, and reports it as ours.
      if(MF_KEEP_LOADED)
        set_tests_properties(shell.window_renders_${name} PROPERTIES ENVIRONMENT
          "LD_PRELOAD=${MF_KEEP_LOADED};ASAN_OPTIONS=verify_asan_link_order=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan-thirdparty.supp:print_suppressions=0")
      else()
        set_tests_properties(shell.window_renders_${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
      endif()
    endif()
  endforeach()
endif()

if(XVFB_RUN)
  add_test(NAME shell.gl_context
           COMMAND ${XVFB_RUN} -a -s "-screen 0 640x480x24" $<TARGET_FILE:shell_gl_tests>)
  set_tests_properties(shell.gl_context PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
  if(MF_SANITIZE)
    if(MF_KEEP_LOADED)
      set_tests_properties(shell.gl_context PROPERTIES ENVIRONMENT
        "LD_PRELOAD=${MF_KEEP_LOADED};ASAN_OPTIONS=verify_asan_link_order=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan-thirdparty.supp:print_suppressions=0")
    else()
      set_tests_properties(shell.gl_context PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
endif()

# A windowed session with synthetic input, recorded, replays headless to the same lines.
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME shell.window_recording_replays
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_record.sh $<TARGET_FILE:mirefang> ${CMAKE_CURRENT_BINARY_DIR}/window-record)
  set_tests_properties(shell.window_recording_replays PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
  if(MF_SANITIZE)
    set_tests_properties(shell.window_recording_replays PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
