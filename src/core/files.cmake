tressaline_sources(core
    error_report.cpp
    path_helpers.cpp
    settings.cpp
    wildcard_match.cpp
)
