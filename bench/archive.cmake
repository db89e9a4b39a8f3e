# The records archive: a year of one recorder at one record a minute, built, read and sized.
add_executable(bench-archive-year ${CMAKE_CURRENT_LIST_DIR}/archive_year.cpp)
target_link_libraries(bench-archive-year PRIVATE archive_core export_logic test_support)

# The nightly download of what is new against the full download, whole processes against the
# simulator at the line's time.
add_executable(bench-archive-nightly ${CMAKE_CURRENT_LIST_DIR}/archive_nightly.cpp)
target_link_libraries(bench-archive-nightly PRIVATE test_support Qt6::Core)
target_compile_definitions(bench-archive-nightly PRIVATE
    RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-archive-nightly recorder-cli)

# The record chart on a year of the archive, as the window shows it, and a month exported.
add_executable(bench-archive-chart ${CMAKE_CURRENT_LIST_DIR}/archive_chart.cpp)
target_link_libraries(bench-archive-chart PRIVATE chart_widgets archive_core export_logic test_fakes
    Qt6::Test)
