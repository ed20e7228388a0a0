# The main window's tests: the rules without windows, and the window itself driven offscreen.
kinsheet_add_widget_test(mainwindow_tests SOURCES editor/mainwindow_test.cpp
    editor/button_icons_test.cpp editor/button_bar_window_test.cpp LIBS kinsheet_mainwindow)
kinsheet_add_widget_test(mainwindow_language_tests SOURCES editor/mainwindow_language_test.cpp
    LIBS kinsheet_mainwindow)
add_dependencies(mainwindow_language_tests kinsheet_language_files)
