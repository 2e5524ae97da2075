# Runs a program's command line in an empty folder and checks how it answers,
# as a user at a terminal would see it:
#
#   cmake -DPROGRAM=<file> -DARGS=<a|b|...> -DEXPECT=help|refusal
#         -DWORK_DIR=<folder> [-DMATCH=<regex>] -P CommandLineCheck.cmake
#
# ARGS separates the arguments with "|". EXPECT help: exit status 0, the
# usage (matching MATCH) on standard output and nothing on standard error.
# EXPECT refusal: exit status 2, nothing on standard output, and on standard
# error a line that points to --help (and matches MATCH when given). Either
# way the program must leave the folder it ran in empty.

foreach(required PROGRAM EXPECT WORK_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CommandLineCheck: ${required} is not set")
    endif()
endforeach()

string(REPLACE "|" ";" arguments "${ARGS}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(
    COMMAND "${PROGRAM}" ${arguments}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

set(problems "")

if(EXPECT STREQUAL "help")
    if(NOT status STREQUAL "0")
        string(APPEND problems "exit status ${status}, not 0\n")
    endif()
    if(NOT out MATCHES "${MATCH}")
        string(APPEND problems "standard output does not match \"${MATCH}\"\n")
    endif()
    if(NOT err STREQUAL "")
        string(APPEND problems "standard error is not empty\n")
    endif()
elseif(EXPECT STREQUAL "refusal")
    if(NOT status STREQUAL "2")
        string(APPEND problems "exit status ${status}, not 2\n")
    endif()
    if(NOT out STREQUAL "")
        string(APPEND problems "standard output is not empty\n")
    endif()
    if(NOT err MATCHES "--help")
        string(APPEND problems "standard error does not point to --help\n")
    endif()
    if(DEFINED MATCH AND NOT err MATCHES "${MATCH}")
        string(APPEND problems "standard error does not match \"${MATCH}\"\n")
    endif()
else()
    message(FATAL_ERROR "CommandLineCheck: EXPECT must be help or refusal, not \"${EXPECT}\"")
endif()

file(GLOB left_behind RELATIVE "${WORK_DIR}" "${WORK_DIR}/*" "${WORK_DIR}/.*")
if(left_behind)
    string(APPEND problems "left behind in the folder: ${left_behind}\n")
endif()

if(problems)
    list(JOIN arguments " " shown_arguments)
    message(FATAL_ERROR "${PROGRAM} ${shown_arguments}\n${problems}"
                        "--- standard output:\n${out}--- standard error:\n${err}")
endif()
