# The command-line companion tressaline-copy: the core library and nothing of the window.
add_library(tressaline_cli STATIC
    cli/copy_arguments.cpp
    cli/copy_command.cpp
    cli/copy_list_file.cpp
    cli/copy_lists.cpp
    cli/copy_run.cpp
    cli/dry_run.cpp
    cli/error_lines.cpp
    cli/json_text.cpp
    cli/outcomes_json.cpp
    cli/progress_line.cpp
    cli/run_summary.cpp
    cli/shell_quoting.cpp
    cli/standard_streams.cpp
    cli/status_line.cpp
    cli/verbose_lines.cpp
)
target_include_directories(tressaline_cli PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(tressaline_cli PUBLIC tressaline_core)

qt_add_executable(tressaline-copy cli/main.cpp)
target_link_libraries(tressaline-copy PRIVATE tressaline_cli)
tressaline_install_program(tressaline-copy)
