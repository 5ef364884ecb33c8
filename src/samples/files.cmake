tressaline_sources(samples
    missing_folders.cpp
    sample_record.cpp
    scramble.cpp
    window/sample_files_controller.cpp
)
