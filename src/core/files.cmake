tressaline_sources(core
    error_report.cpp
    name_bytes.cpp
    path_helpers.cpp
    settings.cpp
    wildcard_match.cpp
)
