tressaline_sources(preview
    form1_correlate_listviews.cpp
    preview_plan.cpp
)
