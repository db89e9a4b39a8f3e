# How late the real window handles its events while it polls, writes a group and downloads.
add_executable(bench-acquisition-event-latency
    ${CMAKE_CURRENT_LIST_DIR}/acquisition_event_latency.cpp)
target_link_libraries(bench-acquisition-event-latency PRIVATE bench_window test_support)
target_compile_definitions(bench-acquisition-event-latency PRIVATE
    RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-acquisition-event-latency recorder-cli)
# The multi-device loop with one station missing: what a round of four addresses costs.
add_executable(bench-acquisition-missing-station
    ${CMAKE_CURRENT_LIST_DIR}/acquisition_missing_station.cpp)
target_link_libraries(bench-acquisition-missing-station PRIVATE acquisition_core test_line)
