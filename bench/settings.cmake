# How long writing all 101 channel parameters takes, and how much of it is the line.
add_executable(bench-settings-write-all ${CMAKE_CURRENT_LIST_DIR}/settings_write_all.cpp)
target_link_libraries(bench-settings-write-all PRIVATE settings_core settings_test_fakes test_line)
