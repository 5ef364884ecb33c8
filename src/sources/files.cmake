tressaline_sources(sources
    window/row_drag_controller.cpp
    window/source_list_controller.cpp
)
