# Writes a manual page from a program's own help, with the help of each of its commands.
#   cmake -DPROGRAM=<executable> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<v>
#         [-DCOMMANDS=<a;b;...> | -DCOMMANDS_FROM_HELP=ON] [-DLANGUAGE=en|zh]
#         -DOUTPUT=<file.1> -P ManPage.cmake
# LANGUAGE asks the program for its help in that language (--lang), whatever the build's
# locale, and gives the page's headings in it.
# COMMANDS_FROM_HELP takes the commands the help lists, each on a line of its own that starts
# with two spaces and the command's name, so that a new command needs no line of its own here.
foreach(required PROGRAM NAME SUMMARY VERSION OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "ManPage.cmake needs -D${required}=...")
    endif()
endforeach()

# What the program prints for these arguments.
set(language_option)
if(DEFINED LANGUAGE)
    set(language_option --lang ${LANGUAGE})
endif()
function(help_text out)
    execute_process(COMMAND ${PROGRAM} ${language_option} ${ARGN} OUTPUT_VARIABLE text
                    ERROR_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${ARGN} ended with ${status}: ${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text set in roff as it stands: no line may start a request, backslashes escaped.
function(as_roff out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    set(${out} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

# The help as it stands, set in roff.
function(help_as_roff out)
    help_text(text ${ARGN})
    as_roff(roff "${text}")
    set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# The headings, in Chinese for a Chinese page as the Chinese manual pages have them.
if(LANGUAGE STREQUAL "zh")
    set(heading_name "名称")
    set(heading_synopsis "概要")
    set(heading_description "描述")
    set(heading_commands "命令")
    set(heading_see_also "参见")
    set(section_name "用户命令")
else()
    set(heading_name "NAME")
    set(heading_synopsis "SYNOPSIS")
    set(heading_description "DESCRIPTION")
    set(heading_commands "COMMANDS")
    set(heading_see_also "SEE ALSO")
    set(section_name "User Commands")
endif()
string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" summary "${SUMMARY}")
# A help that opens with its usage ("usage: ..." and the lines under it, indented at least as
# far as that word reaches) gives the page its synopsis, without the word; the rest is the
# description.
help_text(help --help)
set(synopsis "")
if(help MATCHES "^(usage|Usage|用法)(: |：)")
    # The columns the word takes: a Chinese character takes two.
    if(CMAKE_MATCH_1 STREQUAL "用法")
        set(indent 6)
    else()
        string(LENGTH "${CMAKE_MATCH_0}" indent)
    endif()
    string(REPEAT " " ${indent} under_word)
    string(REGEX MATCH "^${CMAKE_MATCH_0}([^\n]*(\n${under_word}[^\n]*)*)\n*" usage "${help}")
    string(LENGTH "${usage}" usage_bytes)
    string(SUBSTRING "${help}" ${usage_bytes} -1 help)
    string(REPLACE "\n${under_word}" "\n" usage "${CMAKE_MATCH_1}")
    as_roff(synopsis "${usage}")
    set(synopsis ".SH ${heading_synopsis}\n${synopsis}")
endif()
as_roff(description "${help}")
if(COMMANDS_FROM_HELP)
    string(REGEX MATCHALL "\n  [a-z][a-z-]*" listed "${description}")
    set(COMMANDS "")
    foreach(line ${listed})
        string(STRIP "${line}" command)
        list(APPEND COMMANDS ${command})
    endforeach()
    if(NOT COMMANDS)
        message(FATAL_ERROR "${PROGRAM} --help lists no commands")
    endif()
endif()
string(CONCAT page ".TH ${title} 1 \"\" \"recorder-companion ${VERSION}\" \"${section_name}\"\n"
         ".SH ${heading_name}\n${NAME} \\- ${summary}\n${synopsis}"
         ".SH ${heading_description}\n${description}")
if(COMMANDS)
    string(APPEND page ".SH ${heading_commands}\n")
    foreach(command ${COMMANDS})
        help_as_roff(help ${command} --help)
        string(APPEND page ".SS ${command}\n${help}")
    endforeach()
endif()
string(APPEND page ".SH ${heading_see_also}\n.BR recorder-companion (1)\n")
file(WRITE "${OUTPUT}" "${page}")
