# The window left polling for a long run, for scripts/soak.sh.
add_executable(bench-soak-window ${CMAKE_CURRENT_LIST_DIR}/soak/SoakWindow.cpp)
target_link_libraries(bench-soak-window PRIVATE bench_window steady_heap)

# What each bounded buffer of the window holds at its bound.
add_executable(bench-buffer-bounds ${CMAKE_CURRENT_LIST_DIR}/buffer_bounds.cpp)
target_include_directories(bench-buffer-bounds PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench-buffer-bounds PRIVATE widget_kit records_widgets acquisition_core
                                                  test_fakes Qt6::Test)
