# The drawing view's tests: its arithmetic alone and the widget driven through QtTest.
kinsheet_add_widget_test(view_tests SOURCES editor/view_geometry_test.cpp editor/drawing_view_test.cpp
    LIBS kinsheet_view)
