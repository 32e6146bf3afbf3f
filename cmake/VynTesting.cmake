# vyn_add_test(NAME name SOURCES ... [LIBS ...] [WINDOWS])
#   Builds one GoogleTest executable. Logic tests link vyncore only (through vyn_testmain_core);
#   WINDOWS tests get a QApplication on the offscreen platform and link the windows library.
function(vyn_add_test)
  cmake_parse_arguments(T "WINDOWS" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_WINDOWS)
    target_link_libraries(${T_NAME} PRIVATE vyn_testmain_windows vynwindows)
  else()
    target_link_libraries(${T_NAME} PRIVATE vyn_testmain_core vyncore)
  endif()
  target_link_libraries(${T_NAME} PRIVATE vyn_testsupport GTest::gtest GTest::gmock ${T_LIBS} vyn_warnings)
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VYN_PROGRAM_DIR=${VYN_PROGRAM_DIR}")
endfunction()
