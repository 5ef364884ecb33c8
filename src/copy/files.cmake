target_sources(tressaline_gui PRIVATE
    copy/overwrite_option.cpp
)
