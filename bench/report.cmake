# A month's report and a month's exports from an archive of a year, as processes and in parts.
add_executable(bench-report-month ${CMAKE_CURRENT_LIST_DIR}/report_month.cpp)
target_link_libraries(bench-report-month PRIVATE report_pdf archive_core Qt6::Gui)
target_compile_definitions(bench-report-month PRIVATE
    RECORDER_CLI_PATH="$<TARGET_FILE:recorder-cli>")
add_dependencies(bench-report-month recorder-cli)
