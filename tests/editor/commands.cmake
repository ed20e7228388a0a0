# The editing commands: their arithmetic and rules without a window, and the palette widget.
kinsheet_add_widget_test(commands_tests SOURCES editor/arrange_commands_test.cpp
                         editor/format_commands_test.cpp editor/colours_commands_test.cpp
                         editor/colour_palette_test.cpp
                         LIBS kinsheet_commands_ui)
