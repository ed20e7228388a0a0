# The main window's tests: the rules without windows, and the window itself driven offscreen.
add_executable(mainwindow_tests
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/test_support.cpp)
target_include_directories(mainwindow_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(mainwindow_tests PRIVATE KINSHEET_WIDGET_TESTS
    KINSHEET_TEST_ROOT="${KINSHEET_TEST_ROOT}"
    KINSHEET_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data"
    KINSHEET_SHARED="${CMAKE_SOURCE_DIR}/../shared"
    KINSHEET_CLI="${CMAKE_BINARY_DIR}/bin/kinsheet-cli")
target_link_libraries(mainwindow_tests PRIVATE kinsheet_mainwindow GTest::gtest Qt6::Test)
gtest_discover_tests(mainwindow_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
