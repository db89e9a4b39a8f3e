# Help lines that roff would take as requests or escapes reach the manual page as text.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/help.sh" "printf '%s\\n' 'usage: demo [--x]' '.hidden line' \"'quoted line\" 'C:\\path' \"\$1 \$2\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} "-DPROGRAM=sh;${WORK}/help.sh" -DNAME=demo-cli
                        "-DSUMMARY=a demo" -DVERSION=1.0 "-DCOMMANDS=first"
                        -DOUTPUT=${WORK}/demo-cli.1 -P ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page was not written: ${errors}")
endif()
file(READ "${WORK}/demo-cli.1" page)
foreach(expected
        ".TH DEMO-CLI 1" "demo-cli \\- a demo" "\n\\&.hidden line\n" "\n\\&'quoted line\n"
        "C:\\epath" ".SS first\n.nf\nusage: demo" "first --help")
    string(FIND "${page}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the page lacks \"${expected}\":\n${page}")
    endif()
endforeach()
