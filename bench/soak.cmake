# The window left polling for a long run, for scripts/soak.sh.
add_executable(bench-soak-window ${CMAKE_CURRENT_LIST_DIR}/soak/SoakWindow.cpp)
target_link_libraries(bench-soak-window PRIVATE bench_window)
