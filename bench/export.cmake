# What the exports cost on the largest record memory, and the workbook against a peer.
add_executable(bench-export ${CMAKE_CURRENT_LIST_DIR}/export_throughput.cpp)
target_link_libraries(bench-export PRIVATE export_logic sim_core)
