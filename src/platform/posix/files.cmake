tressaline_sources(platform/posix
    folder_entries.cpp
    folder_reader.cpp
    native_file_copy.cpp
    native_file_system.cpp
    native_walk_reader.cpp
)
