# recorder-cli download against the simulator, with and without --fast.
add_executable(bench-cli-download ${CMAKE_CURRENT_LIST_DIR}/cli_download.cpp)
target_link_libraries(bench-cli-download PRIVATE test_support Qt6::Core)
target_compile_definitions(bench-cli-download PRIVATE
    RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-cli-download recorder-cli)

# The same download over the pseudo-terminal and over both network forms, at the line's time.
add_executable(bench-network-download ${CMAKE_CURRENT_LIST_DIR}/link_network_download.cpp)
target_link_libraries(bench-network-download PRIVATE test_support Qt6::Core)
target_compile_definitions(bench-network-download PRIVATE
    RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-network-download recorder-cli)
