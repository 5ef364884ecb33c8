# Run by CPack on the staged package: takes the compiler's notes out of both programs, as
# distribution packages carry none.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/libexec/tressaline/tressaline*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_TRESSALINE_OBJCOPY}" --remove-section=.comment
                            --remove-section=.note "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
