target_sources(tressaline_core PRIVATE
    samples/sample_record.cpp
    samples/scramble.cpp
)
target_sources(tressaline_gui PRIVATE
    samples/load_sample_files.cpp
)
