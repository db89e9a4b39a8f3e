# The frames and the time of an apply of a profile that changes 5 rows and all 101.
add_executable(bench-profiles-apply ${CMAKE_CURRENT_LIST_DIR}/profiles_apply.cpp)
target_link_libraries(bench-profiles-apply PRIVATE profiles_core test_line)
