# The editing tools: their geometry alone, as tables.
kinsheet_add_widget_test(tools_tests SOURCES editor/tool_geometry_test.cpp
                        editor/select_pages_tool_test.cpp LIBS kinsheet_tools)
