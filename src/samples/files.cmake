tressaline_sources(samples
    form1_load_sample_files.cpp
    missing_folders.cpp
    sample_record.cpp
    scramble.cpp
)
