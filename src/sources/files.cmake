target_sources(tressaline_gui PRIVATE
    sources/add_all_files.cpp
    sources/drag_and_drop.cpp
)
