# The navigator and the magnifier: their arithmetic alone and their widgets over a drawing view.
kinsheet_add_widget_test(toolwindows_tests SOURCES editor/tool_window_geometry_test.cpp
    editor/navigator_panel_test.cpp
    LIBS kinsheet_toolwindows)
