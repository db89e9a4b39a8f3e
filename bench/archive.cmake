# The records archive: a year of one recorder at one record a minute, built, read and sized.
add_executable(bench-archive-year ${CMAKE_CURRENT_LIST_DIR}/archive_year.cpp)
target_link_libraries(bench-archive-year PRIVATE archive_core export_logic test_support)
