target_sources(tressaline_core PRIVATE
    preview/preview_plan.cpp
)
target_sources(tressaline_gui PRIVATE
    preview/correlate_listviews.cpp
    preview/plan_view.cpp
)
