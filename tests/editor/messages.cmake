# The message box, help and find text, driven through their widgets; they need a QApplication.
kinsheet_add_widget_test(messages_tests SOURCES editor/messages/error_help_form_test.cpp editor/messages/help_test.cpp
    editor/messages/find_text_test.cpp LIBS kinsheet_messages)
target_compile_definitions(messages_tests PRIVATE KINSHEET_HELP_SOURCE="${CMAKE_SOURCE_DIR}/data/help/")
