# The drawing view's tests: its arithmetic alone and the widget driven through QtTest.
add_executable(view_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/editor/view_geometry_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/editor/drawing_view_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/support/test_support.cpp)
target_include_directories(view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(view_tests PRIVATE KINSHEET_WIDGET_TESTS
    KINSHEET_TEST_ROOT="${KINSHEET_TEST_ROOT}"
    KINSHEET_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KINSHEET_SHARED="${CMAKE_SOURCE_DIR}/../shared"
    KINSHEET_CLI="${CMAKE_BINARY_DIR}/bin/kinsheet-cli")
target_link_libraries(view_tests PRIVATE kinsheet_view GTest::gtest Qt6::Test)
gtest_discover_tests(view_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
