# A saved comm.set survives the copy that every build makes; a missing one is delivered.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/delivered" "${WORK}/bin")
file(WRITE "${WORK}/delivered/comm.set" "4,19200\r\n")

function(copy_delivered)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/delivered/comm.set
                            -DDESTINATION=${WORK}/bin/comm.set -P ${SCRIPT}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the copy failed: ${result}")
    endif()
endfunction()

# Compared as hex, so the CR LF line end counts too.
function(expect_content expected_file what)
    file(READ "${WORK}/bin/comm.set" content HEX)
    file(READ "${expected_file}" expected HEX)
    if(NOT content STREQUAL expected)
        message(FATAL_ERROR "${what}: comm.set holds ${content}, expected ${expected}")
    endif()
endfunction()

# As after "保存" with COM3 at 9600, then a rebuild.
file(WRITE "${WORK}/saved.set" "3,9600\r\n")
file(COPY_FILE "${WORK}/saved.set" "${WORK}/bin/comm.set")
copy_delivered()
expect_content("${WORK}/saved.set" "a rebuild after saving")

file(REMOVE "${WORK}/bin/comm.set")
copy_delivered()
expect_content("${WORK}/delivered/comm.set" "a program folder without comm.set")
file(GLOB left "${WORK}/bin/*")
list(LENGTH left count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the copy left more than comm.set: ${left}")
endif()
file(REMOVE_RECURSE "${WORK}")
