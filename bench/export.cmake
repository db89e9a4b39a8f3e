# What the exports cost on the largest record memory, and recorder-cli export process against
# process: its floor, its start with every command, and the peers that write the same table.
add_executable(bench-export-floor ${CMAKE_CURRENT_LIST_DIR}/export_floor.cpp)
target_link_libraries(bench-export-floor PRIVATE whole_file Qt6::Core)

add_executable(bench-export ${CMAKE_CURRENT_LIST_DIR}/export_throughput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessRun.h)
target_link_libraries(bench-export PRIVATE export_logic sim_core)
target_compile_definitions(bench-export PRIVATE RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-export recorder-cli bench-export-floor)
