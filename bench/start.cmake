# Start time and memory of the program beside a bare Qt Widgets window, on an X display.
pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
if(XCB_FOUND)
    add_executable(bench-bare-window ${CMAKE_CURRENT_LIST_DIR}/start/BareWindow.cpp)
    target_link_libraries(bench-bare-window PRIVATE Qt6::Widgets)

    add_executable(bench-start-figures
        ${CMAKE_CURRENT_LIST_DIR}/start/StartFigures.cpp
        ${CMAKE_CURRENT_LIST_DIR}/start/XWindowWatch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/start/XWindowWatch.h)
    target_link_libraries(bench-start-figures PRIVATE users test_support PkgConfig::XCB)
    target_compile_definitions(bench-start-figures PRIVATE
        RECORDER_COMPANION_PATH="$<TARGET_FILE:recorder-companion>"
        BARE_WINDOW_PATH="$<TARGET_FILE:bench-bare-window>")
    add_dependencies(bench-start-figures recorder-companion bench-bare-window)
else()
    message(STATUS "libxcb not found: bench-start-figures is not built")
endif()
