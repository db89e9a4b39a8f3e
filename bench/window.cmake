# The real main window against the simulator, driven through its own controls.
add_library(bench_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/window/WindowOnSimulator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window/WindowOnSimulator.h)
target_include_directories(bench_window PUBLIC ${CMAKE_CURRENT_LIST_DIR}/window)
target_link_libraries(bench_window PUBLIC ui_main link_serial)
