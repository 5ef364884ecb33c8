tressaline_sources(folders
    bad_characters.cpp
    file_listing.cpp
    folder_picker.cpp
    link_cycle_guard.cpp
    subfolder_walk.cpp
)
