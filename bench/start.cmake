# Start time and memory of the program beside a small Qt dialog of three controls, on an X
# display, and the program's memory once every page was shown.
pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
if(XCB_FOUND)
    add_executable(bench-small-dialog ${CMAKE_CURRENT_LIST_DIR}/start/SmallDialog.cpp)
    target_link_libraries(bench-small-dialog PRIVATE Qt6::Widgets)
    # The same dialog with the libraries the main window brings loaded at its start.
    add_executable(bench-small-dialog-libraries ${CMAKE_CURRENT_LIST_DIR}/start/SmallDialog.cpp)
    target_link_options(bench-small-dialog-libraries PRIVATE LINKER:--no-as-needed)
    target_link_libraries(bench-small-dialog-libraries PRIVATE Qt6::Widgets Qt6::Charts
                          Qt6::Network Qt6::SerialPort PkgConfig::SODIUM)

    add_executable(bench-window-pages ${CMAKE_CURRENT_LIST_DIR}/start/WindowPages.cpp)
    target_include_directories(bench-window-pages PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(bench-window-pages PRIVATE ui_program steady_heap)

    add_executable(bench-start-figures
        ${CMAKE_CURRENT_LIST_DIR}/start/StartFigures.cpp
        ${CMAKE_CURRENT_LIST_DIR}/start/XWindowWatch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/start/XWindowWatch.h)
    target_include_directories(bench-start-figures PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(bench-start-figures PRIVATE users test_support PkgConfig::XCB)
    target_compile_definitions(bench-start-figures PRIVATE
        RECORDER_COMPANION_PATH="$<TARGET_FILE:recorder-companion>"
        WINDOW_LIBRARY_PATH="$<TARGET_FILE:recorder-companion-window>"
        WINDOW_LIBRARY_FROM_BINDIR="${COMPANION_WINDOW_LIBRARY_FROM_BINDIR}"
        SMALL_DIALOG_PATH="$<TARGET_FILE:bench-small-dialog>"
        SMALL_DIALOG_LIBRARIES_PATH="$<TARGET_FILE:bench-small-dialog-libraries>"
        WINDOW_PAGES_PATH="$<TARGET_FILE:bench-window-pages>")
    add_dependencies(bench-start-figures recorder-companion recorder-companion-window
                     bench-small-dialog bench-small-dialog-libraries bench-window-pages)
else()
    message(STATUS "libxcb not found: bench-start-figures is not built")
endif()
