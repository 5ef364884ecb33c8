tressaline_sources(samples
    form1_load_sample_files.cpp
    sample_record.cpp
    scramble.cpp
)
