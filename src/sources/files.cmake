target_sources(tressaline_core PRIVATE
    sources/chosen_files.cpp
    sources/list_text_file.cpp
    sources/list_text_splitter.cpp
    sources/name_match.cpp
)
target_sources(tressaline_gui PRIVATE
    sources/add_all_files.cpp
    sources/add_files.cpp
    sources/drag_and_drop.cpp
    sources/filter_commands.cpp
    sources/load_list_command.cpp
    sources/name_filters.cpp
    sources/row_drag.cpp
    sources/source_removal.cpp
)
