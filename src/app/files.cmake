target_sources(tressaline_core PRIVATE
    app/error_report.cpp
    app/folder_reader_posix.cpp
    app/native_file_copy_posix.cpp
    app/native_file_system_posix.cpp
    app/path_helpers.cpp
    app/settings.cpp
    app/wildcard_match.cpp
)
target_sources(tressaline_gui PRIVATE
    app/cursor_file.cpp
    app/desktop_launcher.cpp
    app/form1.cpp
    app/list_view.cpp
    app/pointer_feedback.cpp
    app/qt_dialogs.cpp
    app/skin.cpp
    app/startup.cpp
    app/text_list_model.cpp
    app/window_layout.cpp
)
