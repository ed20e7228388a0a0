# The message box, help and find text, driven through their widgets; they need a QApplication.
kinsheet_add_widget_test(messages_tests SOURCES editor/messages/error_help_form_test.cpp editor/messages/help_test.cpp
    editor/messages/help_pages_test.cpp editor/messages/find_text_test.cpp LIBS kinsheet_messages)
target_compile_definitions(messages_tests PRIVATE KINSHEET_HELP_SOURCE="${CMAKE_SOURCE_DIR}/data/help/"
    KINSHEET_TOPICS_HEADER="${CMAKE_SOURCE_DIR}/src/base/help_topics.h")
# The pages beside the program are the build's copy.
add_dependencies(messages_tests help_pages)
# Every picture of the help pages can still be taken from its window or dialog.
add_test(NAME help_screenshots
    COMMAND kinsheet-helpshots --chart ${CMAKE_CURRENT_SOURCE_DIR}/data/rich-chart-430.ksc
            --family ${CMAKE_CURRENT_SOURCE_DIR}/data/family-v8.fdb ${CMAKE_BINARY_DIR}/help-shots)
set_tests_properties(help_screenshots PROPERTIES TIMEOUT 300 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
