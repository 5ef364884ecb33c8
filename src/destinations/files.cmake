target_sources(tressaline_gui PRIVATE
    destinations/add_all_subfolders.cpp
    destinations/add_folder.cpp
    destinations/load_destination_list.cpp
    destinations/remove_destinations.cpp
)
