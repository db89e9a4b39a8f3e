# A read-all against the simulator, and the cost of appending to the record text.
add_executable(bench-records-read-all ${CMAKE_CURRENT_LIST_DIR}/records_read_all.cpp)
target_link_libraries(bench-records-read-all PRIVATE records_logic records_widgets test_line Qt6::Widgets)
