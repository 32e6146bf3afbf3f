# vyn_add_test(NAME name SOURCES ... [LIBS ...] [WINDOWS] [XSERVER] [SCREENS file])
#   Builds one GoogleTest executable. Logic tests link vyncore only (through vyn_testmain_core);
#   WINDOWS tests get a QApplication on the offscreen platform and link the windows library;
#   SCREENS names a file of the offscreen platform's screens (JSON: "screens", each with its name,
#   x, y, width, height and logicalDpi) for a WINDOWS test that needs more than its one screen.
#   XSERVER tests are WINDOWS tests that run on a real X server with a window manager that draws
#   frames: each test case starts its own Xvfb on a free display and openbox on it, runs on the
#   xcb platform and stops both (cmake/run-under-xserver.sh), so they run in parallel with the
#   rest. tests/support/xserver.h has their helpers.
function(vyn_add_test)
  cmake_parse_arguments(T "WINDOWS;XSERVER" "NAME;SCREENS" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_WINDOWS OR T_XSERVER)
    # Window tests may join the windows as the program does (tests/support/programwindows.h).
    target_link_libraries(${T_NAME} PRIVATE vyn_testmain_windows vynwiring vynwindows)
  else()
    target_link_libraries(${T_NAME} PRIVATE vyn_testmain_core vyncore)
  endif()
  target_link_libraries(${T_NAME} PRIVATE vyn_testsupport GTest::gtest GTest::gmock ${T_LIBS} vyn_warnings)
  if(T_XSERVER)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
    # The script runs the program (listing its tests needs no display and stays offscreen).
    set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR
      bash "${PROJECT_SOURCE_DIR}/cmake/run-under-xserver.sh")
    # Named apart, so the same cases can also be built into an offscreen test.
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST TEST_PREFIX "xserver:"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;VYN_PROGRAM_DIR=${VYN_PROGRAM_DIR}" LABELS xserver)
  else()
    set(platform offscreen)
    if(T_SCREENS)
      set(platform "offscreen:configfile=${T_SCREENS}")
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};VYN_PROGRAM_DIR=${VYN_PROGRAM_DIR}")
  endif()
endfunction()
