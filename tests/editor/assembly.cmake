# The editor put together: the window with its view, clipboard and commands.
kinsheet_add_widget_test(assembly_tests SOURCES editor/editor_window_test.cpp
                        editor/desktop_files_test.cpp
                        editor/picture_helper_window_test.cpp
                        editor/pending_paste_test.cpp
                        editor/view_follows_chart_test.cpp
                        editor/window_build_test.cpp
                        editor/dialog_help_test.cpp
                        editor/file_dialogs_test.cpp
                        editor/editing_tools_test.cpp
                        editor/page_tools_window_test.cpp
                        editor/arrange_window_test.cpp
                        editor/format_window_test.cpp
                        editor/palette_window_test.cpp
                        editor/toolwindows_window_test.cpp
                        editor/pdf_passwords_window_test.cpp
                        editor/poster_window_test.cpp
                        editor/picture_commands_test.cpp
                        editor/linked_text_window_test.cpp
                        editor/get_styles_window_test.cpp
                        editor/language_window_test.cpp
                        editor/dialog_language_window_test.cpp
                        editor/preferences_window_test.cpp
                        scanning/sane_test_leaks.cpp
                        LIBS kinsheet_assembly PkgConfig::SANE ${CMAKE_DL_LIBS})
target_include_directories(assembly_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(assembly_tests kinsheet-fdbsnap)
add_dependencies(assembly_tests kinsheet_language_files)
add_dependencies(assembly_tests picture_helper_standin)
