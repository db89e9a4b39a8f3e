add_executable(bench-transaction-overhead link_transaction_overhead.cpp)
target_link_libraries(bench-transaction-overhead PRIVATE test_fakes test_line widget_kit Qt6::Widgets)
add_executable(bench-reply-complete link_reply_complete.cpp)
target_link_libraries(bench-reply-complete PRIVATE test_line)
