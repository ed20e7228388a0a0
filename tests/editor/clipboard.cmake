# The clipboard, undo commands and in-place editor: widget tests with their own QApplication.
kinsheet_add_widget_test(clipboard_tests SOURCES editor/chart_clipboard_test.cpp editor/kinsheet_edit_test.cpp
    editor/undo_commands_test.cpp LIBS kinsheet_clipboard)
