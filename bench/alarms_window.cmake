# What the alarms cost the window on every live read, and the record chart's spans outside.
add_executable(bench-alarms-window ${CMAKE_CURRENT_LIST_DIR}/alarms_window.cpp)
target_link_libraries(bench-alarms-window PRIVATE alarms_widgets chart_logic test_fakes)
