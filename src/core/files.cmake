tressaline_sources(core
    error_report.cpp
    path_helpers.cpp
    settings.cpp
    walk_reader.cpp
    wildcard_match.cpp
)
