tressaline_sources(destinations
    form1_add_all_subfolders.cpp
    form1_add_folder.cpp
    form1_destination_drop.cpp
    form1_load_destination_list.cpp
    form1_remove_destinations.cpp
)
