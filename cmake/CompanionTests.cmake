include(GoogleTest)

set(COMPANION_TEST_DIR ${CMAKE_BINARY_DIR}/tests)

# companion_add_test(<name> LABEL unit|e2e|gui [WIDGETS] SOURCES ... LIBS ...)
# One GoogleTest executable; every test in it carries the label. gui tests, and e2e tests
# marked WIDGETS, run under a QApplication on the offscreen platform. Test programs live apart
# from the program folder so that nothing they do can touch the delivered files.
function(companion_add_test name)
    cmake_parse_arguments(ARG "WIDGETS" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL MATCHES "^(unit|e2e|gui)$")
        message(FATAL_ERROR "companion_add_test(${name}): LABEL must be unit, e2e or gui")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${COMPANION_TEST_DIR})
    if(ARG_LABEL STREQUAL "gui" OR ARG_WIDGETS)
        set(kind gui)
    else()
        set(kind core)
    endif()
    target_link_libraries(${name} PRIVATE test_main_${kind})
    if(TARGET test_headers_${kind})
        target_precompile_headers(${name} REUSE_FROM test_headers_${kind})
        target_compile_options(${name} PRIVATE -Winvalid-pch)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
