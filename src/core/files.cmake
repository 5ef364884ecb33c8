tressaline_sources(core
    copy_error.cpp
    error_report.cpp
    name_bytes.cpp
    path_helpers.cpp
    settings.cpp
    wildcard_match.cpp
)
