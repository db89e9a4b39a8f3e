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

# The commands taken from the help: each line that starts with two spaces and a name.
file(WRITE "${WORK}/commands.sh"
     "printf '%s\\n' 'usage: demo <command>' '  first [--x]' '  second-one' '' '  0  done'\n")
execute_process(COMMAND ${CMAKE_COMMAND} "-DPROGRAM=sh;${WORK}/commands.sh" -DNAME=demo-cli
                        "-DSUMMARY=a demo" -DVERSION=1.0 -DCOMMANDS_FROM_HELP=ON
                        -DOUTPUT=${WORK}/listed.1 -P ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page of the listed commands was not written: ${errors}")
endif()
file(READ "${WORK}/listed.1" page)
string(REGEX MATCHALL "\n\\.SS [^\n]*" sections "${page}")
if(NOT sections STREQUAL "\n.SS first;\n.SS second-one")
    message(FATAL_ERROR "the commands of the page are \"${sections}\":\n${page}")
endif()

# The usage that opens the help is the page's synopsis: the word "usage:" goes, the lines
# under it keep what they are indented beyond it, and the description starts after it.
file(WRITE "${WORK}/usage.sh"
     "printf '%s\\n' 'usage: demo [--x] [--long]' '            [--y]' '       demo --help' '' 'Text.'\n")
execute_process(COMMAND ${CMAKE_COMMAND} "-DPROGRAM=sh;${WORK}/usage.sh" -DNAME=demo
                        "-DSUMMARY=a demo" -DVERSION=1.0 -DOUTPUT=${WORK}/usage.1 -P ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page with a synopsis was not written: ${errors}")
endif()
file(READ "${WORK}/usage.1" page)
set(expected ".SH NAME\ndemo \\- a demo\n.SH SYNOPSIS\n.nf\ndemo [--x] [--long]\n     [--y]\n"
             "demo --help\n.fi\n.SH DESCRIPTION\n.nf\nText.\n.fi\n")
string(CONCAT expected ${expected})
string(FIND "${page}" "${expected}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the page's synopsis is not the usage:\n${page}")
endif()
