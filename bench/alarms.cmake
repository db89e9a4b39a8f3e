# The processor time of evaluating the limits on every live read of 256 stations, beside the
# collector's live payload of each read.
add_executable(bench-alarms-evaluation ${CMAKE_CURRENT_LIST_DIR}/alarms_evaluation.cpp)
target_link_libraries(bench-alarms-evaluation PRIVATE alarms_core collector_core Qt6::Core)
