# zyrvane_add_command_line_test(<name> <target> help|refusal
#                               [MATCH <regex>] [LABELS <label>...] [ARGS <argument>...])
#
# Adds a test that runs the program of <target> with the arguments in an
# empty folder of its own and checks its answer with CommandLineCheck.cmake:
# help exits 0 with the usage on standard output and nothing else; refusal
# exits 2 with a pointer to --help on standard error and nothing else. In
# both cases the program must leave no file behind. An argument may not hold
# "|" or ";".
function(zyrvane_add_command_line_test name target expect)
    cmake_parse_arguments(PARSE_ARGV 3 check "" "MATCH" "LABELS;ARGS")

    list(JOIN check_ARGS "|" joined_args)
    set(command "${CMAKE_COMMAND}"
        "-DPROGRAM=$<TARGET_FILE:${target}>"
        "-DARGS=${joined_args}"
        "-DEXPECT=${expect}"
        "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/command-line/${name}")

    if(DEFINED check_MATCH)
        list(APPEND command "-DMATCH=${check_MATCH}")
    endif()

    add_test(NAME ${name} COMMAND ${command} -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CommandLineCheck.cmake")

    if(check_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${check_LABELS}")
    endif()
endfunction()
