# recorder-cli collect against simulators and a mosquitto of its own: records per second to
# a subscriber, and the collector's processor time and memory with 4 lines of 4 stations.
add_executable(bench-collector ${CMAKE_CURRENT_LIST_DIR}/collector.cpp)
target_link_libraries(bench-collector PRIVATE collector_test_support Qt6::Core)

# The collector under a full state folder, a broker that goes away and late record replies.
add_executable(bench-collector-faults ${CMAKE_CURRENT_LIST_DIR}/collector_faults.cpp)
target_link_libraries(bench-collector-faults PRIVATE collector_test_support Qt6::Core)

# What judging the limits on every live read of 256 stations costs the collector's processor
# time: phases without and with a limits file, alternating.
add_executable(bench-collector-alarms ${CMAKE_CURRENT_LIST_DIR}/collector_alarms.cpp)
target_link_libraries(bench-collector-alarms PRIVATE collector_test_support alarms_core Qt6::Core)
