target_sources(tressaline_core PRIVATE
    folders/bad_characters.cpp
    folders/file_listing.cpp
    folders/folder_picker.cpp
    folders/link_cycle_guard.cpp
    folders/subfolder_walk.cpp
)
