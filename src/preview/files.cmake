tressaline_sources(preview
    plan_summary.cpp
    row_marks.cpp
)
