tressaline_sources(platform/posix
    folder_reader.cpp
    native_file_copy.cpp
    native_file_system.cpp
)
