# The trend chart: a redraw of a full day, and a real-time read's overhead with the chart open.
add_executable(bench-trend-redraw ${CMAKE_CURRENT_LIST_DIR}/acquisition_trend_redraw.cpp)
target_link_libraries(bench-trend-redraw PRIVATE acquisition_widgets test_fakes Qt6::Test)
add_executable(bench-trend-transaction-overhead
    ${CMAKE_CURRENT_LIST_DIR}/acquisition_trend_overhead.cpp)
target_link_libraries(bench-trend-transaction-overhead PRIVATE
    acquisition_widgets test_fakes test_line Qt6::Test)
