# The tool windows over the drawing view: their arithmetic alone, and the navigator's and the
# magnifier's widgets over a drawing view.
kinsheet_add_widget_test(toolwindows_tests SOURCES editor/tool_window_geometry_test.cpp
    editor/navigator_panel_test.cpp
    editor/ruler_geometry_test.cpp
    editor/enlarged_text_geometry_test.cpp
    LIBS kinsheet_toolwindows)
# The ruler and the enlarged text in the assembled window.
kinsheet_add_widget_test(toolwindow_window_tests SOURCES editor/ruler_window_test.cpp
    editor/enlarged_text_window_test.cpp
    LIBS kinsheet_assembly)
