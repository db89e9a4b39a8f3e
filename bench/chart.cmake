# The record chart: the open and first paint of a full recorder memory, a zoom, the picture.
add_executable(bench-record-chart ${CMAKE_CURRENT_LIST_DIR}/chart_record_chart.cpp)
target_link_libraries(bench-record-chart PRIVATE chart_widgets test_fakes Qt6::Test)
