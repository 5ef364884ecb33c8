#pragma once

#include <QString>

#include <functional>

class ListView;

/// Removes every entry of `list` whose text contains `text`, ignoring case (see NameMatch).
/// Lets events run once per entry while scanning; entries appended meanwhile are not looked
/// at. Shows nothing and leaves the pointer and the preview alone.
void RemoveEntriesContaining(ListView* list, const QString& text,
                             const std::function<void()>& letEventsRun);

/// Removes every entry of `list` whose text does not contain `text`, empty entries included.
void RemoveEntriesNotContaining(ListView* list, const QString& text,
                                const std::function<void()>& letEventsRun);
