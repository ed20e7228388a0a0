# The clipboard, undo commands and in-place editor: widget tests with their own QApplication.
add_executable(clipboard_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/editor/chart_clipboard_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/editor/kinsheet_edit_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/editor/undo_commands_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/test_support.cpp)
target_include_directories(clipboard_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(clipboard_tests PRIVATE KINSHEET_WIDGET_TESTS
    KINSHEET_TEST_ROOT="${KINSHEET_TEST_ROOT}"
    KINSHEET_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KINSHEET_SHARED="${CMAKE_SOURCE_DIR}/../shared"
    KINSHEET_CLI="${CMAKE_BINARY_DIR}/bin/kinsheet-cli")
target_link_libraries(clipboard_tests PRIVATE kinsheet_clipboard GTest::gtest Qt6::Test)
gtest_discover_tests(clipboard_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300)
