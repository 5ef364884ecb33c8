tressaline_sources(destinations
    window/destination_list_controller.cpp
)
