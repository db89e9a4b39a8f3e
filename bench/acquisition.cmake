# How late window events are handled while real-time reads keep the port busy.
add_executable(bench-acquisition-event-latency
    ${CMAKE_CURRENT_LIST_DIR}/acquisition_event_latency.cpp)
target_link_libraries(bench-acquisition-event-latency PRIVATE
    acquisition_core test_line Qt6::Widgets)
# The multi-device loop with one station missing: what a round of four addresses costs.
add_executable(bench-acquisition-missing-station
    ${CMAKE_CURRENT_LIST_DIR}/acquisition_missing_station.cpp)
target_link_libraries(bench-acquisition-missing-station PRIVATE acquisition_core test_line)
