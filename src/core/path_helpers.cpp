#include "path_helpers.h"

#include "path_info.h"

namespace {

// One pass over the text: a pair of separators becomes one and is not looked at again.
QString collapsePairs(QStringView text, QChar separator)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text[i]);
        if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator)
            ++i;
    }
    return result;
}

} // namespace

QString FileNameFromPath(const QString& path, PathStyle style)
{
    return path.mid(path.lastIndexOf(style.separator) + 1);
}

QString CollapseBackslashes(const QString& path, PathStyle style)
{
    // Most paths need no change: they keep sharing their text, which a plan of a million
    // sources would otherwise hold twice.
    const QChar doubled[] = {style.separator, style.separator};
    const bool leadingAsIs = !path.startsWith(style.separator) || style.leadingSeparators == 1;
    if (leadingAsIs && !path.contains(QStringView(doubled, 2)))
        return path;
    if (!path.startsWith(style.separator))
        return collapsePairs(path, style.separator);
    qsizetype firstOther = 0;
    while (firstOther < path.size() && path[firstOther] == style.separator)
        ++firstOther;
    return QString(style.leadingSeparators, style.separator)
           + collapsePairs(QStringView(path).mid(firstOther), style.separator);
}

bool PathExists(const PathInfo& fs, const QString& path)
{
    return fs.modificationTimeReadable(path);
}

bool IsFolder(const PathInfo& fs, const QString& path)
{
    const auto attributes = fs.attributes(path);
    return attributes && (*attributes & FileAttribute::Directory);
}

QString withoutLastSeparator(const QString& folder)
{
    return folder.size() > 1 ? folder.chopped(1) : folder;
}

QString joinPath(const QString& folder, const QString& name, PathStyle style)
{
    if (folder.endsWith(style.separator))
        return folder + name;
    return folder + style.separator + name;
}

QString parentFolder(const QString& path, PathStyle style)
{
    const qsizetype at = path.lastIndexOf(style.separator);
    if (at <= 0)
        return QString(style.separator);
    // A drive's root ("C:\") keeps its separator too.
    return path[at - 1] == u':' ? path.left(at + 1) : path.left(at);
}
