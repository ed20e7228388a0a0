# The message box, help and find text, driven through their widgets; they need a QApplication.
add_executable(messages_tests
    editor/messages/error_help_form_test.cpp
    editor/messages/help_test.cpp
    editor/messages/find_text_test.cpp
    support/test_main.cpp
    support/test_support.cpp)
target_include_directories(messages_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(messages_tests PRIVATE KINSHEET_WIDGET_TESTS
    KINSHEET_TEST_ROOT="${KINSHEET_TEST_ROOT}"
    KINSHEET_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KINSHEET_SHARED="${CMAKE_SOURCE_DIR}/../shared"
    KINSHEET_CLI="${CMAKE_BINARY_DIR}/bin/kinsheet-cli"
    KINSHEET_HELP_SOURCE="${CMAKE_SOURCE_DIR}/data/help/")
target_link_libraries(messages_tests PRIVATE kinsheet_messages GTest::gtest Qt6::Test)
gtest_discover_tests(messages_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300)
