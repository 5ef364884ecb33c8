#include "chosen_files.h"

#include "core/dialogs.h"
#include "core/path_info.h"
#include "core/path_helpers.h"

#include <algorithm>

namespace {

// Characters the Windows code page cannot carry in a name: controls, the C1 range, and "?",
// which is also what an unrepresentable character turns into. Every other platform takes
// them all, so only its query decides there.
bool isUnpassableCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return code < 32 || (code >= 127 && code <= 159) || code == u'?';
}

} // namespace

DialogSelection ParseSelection(const QString& result, PathStyle style)
{
    if (result.isEmpty())
        return {};
    const QStringList parts = result.split(QChar(u'\0'));
    if (parts.size() == 1)
        return {parts, false};
    DialogSelection selection{{}, true};
    selection.paths.reserve(parts.size() - 1);
    const bool wholePaths = parts.first().isEmpty();
    for (qsizetype i = 1; i < parts.size(); ++i)
        selection.paths.append(
            wholePaths ? parts[i] : CollapseBackslashes(parts.first() + style.separator + parts[i], style));
    return selection;
}

bool AttributeQueryFails(const PathInfo& fs, const QString& path, PathStyle style)
{
    if (style.separator == u'\\' && std::any_of(path.cbegin(), path.cend(), isUnpassableCharacter))
        return true;
    return !fs.attributes(path).has_value();
}

void ShowBadNameMessage(Dialogs& dialogs, const QString& path)
{
    dialogs.message(
        path + QStringLiteral("\r\rwas not added because it has bad characters in the filename."),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
}
