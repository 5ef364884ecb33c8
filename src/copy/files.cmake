target_sources(tressaline_core PRIVATE
    copy/copy_failures.cpp
    copy/copy_file_step.cpp
    copy/copy_row.cpp
    copy/copy_session.cpp
    copy/folder_copy.cpp
)
target_sources(tressaline_gui PRIVATE
    copy/overwrite_option.cpp
    copy/start_copying.cpp
)
