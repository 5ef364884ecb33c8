#include "entry_filters.h"

#include "lists/name_match.h"

#include "widgets/list_view.h"

#include <QList>

namespace {

// The count is read once, so entries added while events run are neither examined nor
// removed; removing from the last position to the first keeps the others in place.
void removeWhere(ListView* list, const QString& text, bool removeMatches,
                 const std::function<void()>& letEventsRun)
{
    const NameMatch match(text);
    const int count = list->count();
    QList<int> positions;
    for (int row = 0; row < count; ++row) {
        letEventsRun();
        if (match.matches(list->text(row)) == removeMatches)
            positions.append(row);
    }
    for (auto at = positions.crbegin(); at != positions.crend(); ++at)
        list->removeAt(*at);
}

} // namespace

void RemoveEntriesContaining(ListView* list, const QString& text,
                             const std::function<void()>& letEventsRun)
{
    removeWhere(list, text, true, letEventsRun);
}

void RemoveEntriesNotContaining(ListView* list, const QString& text,
                                const std::function<void()>& letEventsRun)
{
    removeWhere(list, text, false, letEventsRun);
}
