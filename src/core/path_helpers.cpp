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
    // Where one leading separator is allowed, a longer run contains a pair and is caught by the
    // next test. Where two are, any leading separator takes the long way.
    const bool leadingAsIs = !path.startsWith(style.separator) || style.leadingSeparators == 1;
    if (leadingAsIs && !path.contains(QStringView(doubled, 2)))
        return path;
    if (!path.startsWith(style.separator))
        return collapsePairs(path, style.separator);
    qsizetype firstOther = 0;
    while (firstOther < path.size() && path[firstOther] == style.separator)
        ++firstOther;
    // The leading run is replaced apart from the rest, because collapsing pairs would only shorten
    // it: "///a//b" would become "//a/b", where the POSIX style wants "/a/b".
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
    // The last character is dropped without being looked at, so the caller must pass a folder that
    // ends with a separator.
    return folder.size() > 1 ? folder.chopped(1) : folder;
}

QString joinPath(const QString& folder, const QString& name, PathStyle style)
{
    if (folder.endsWith(style.separator))
        return folder + name;
    return folder + style.separator + name;
}

namespace {

const QString kTreeMark = QStringLiteral("**");

} // namespace

QString treeSource(const QString& folder, PathStyle style)
{
    return (folder.endsWith(style.separator) ? folder : folder + style.separator) + kTreeMark;
}

bool isTreeSource(const QString& source, PathStyle style)
{
    return source.endsWith(kTreeMark) && source.size() > kTreeMark.size()
           && source[source.size() - kTreeMark.size() - 1] == style.separator;
}

QString treeFolderOf(const QString& source)
{
    return withoutLastSeparator(source.chopped(kTreeMark.size()));
}

QString parentFolder(const QString& path, PathStyle style)
{
    const qsizetype at = path.lastIndexOf(style.separator);
    // Covers -1 (no separator) as well as 0 (only the leading one): "name" and "/name" both give
    // "/". It also keeps `at - 1` below in range.
    if (at <= 0)
        return QString(style.separator);
    // A drive's root ("C:\") keeps its separator too.
    return path[at - 1] == u':' ? path.left(at + 1) : path.left(at);
}

namespace {

bool windowsStyle(PathStyle style)
{
    return style.separator == u'\\';
}

bool startsWithDrive(const QString& path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == u':';
}

// The drive ("C:") or network share ("\\server\share") a full Windows path lies on.
QString volumeOf(const QString& path, QChar separator)
{
    if (startsWithDrive(path))
        return path.left(2);
    // The search starts past the two leading separators and stops at the one after the share:
    // "\\server\share\x" gives "\\server\share". Without that separator the whole path is the
    // volume.
    const qsizetype share = path.indexOf(separator, 2);
    const qsizetype end = share < 0 ? -1 : path.indexOf(separator, share + 1);
    return end < 0 ? path : path.left(end);
}

} // namespace

bool isFullPath(const QString& path, PathStyle style)
{
    const QChar separator = style.separator;
    if (!windowsStyle(style))
        return path.startsWith(separator);
    // "C:x" does not count as full, because where it leads depends on a working folder.
    return (startsWithDrive(path) && path.size() > 2 && path[2] == separator)
           || path.startsWith(QString(2, separator));
}

QString withNativeSeparators(const QString& typed, PathStyle style)
{
    return windowsStyle(style) ? QString(typed).replace(u'/', style.separator) : typed;
}

QString fullPathFrom(const QString& workingFolder, const QString& typed, PathStyle style)
{
    const QChar separator = style.separator;
    const bool windows = windowsStyle(style);
    const QString path = withNativeSeparators(typed, style);
    if (path.isEmpty() || isFullPath(path, style))
        return path;
    if (windows && path.startsWith(separator))
        return volumeOf(workingFolder, separator) + path;
    QString base = workingFolder;
    QString rest = path;
    if (windows && startsWithDrive(path)) {
        rest = path.mid(2);
        // "D:a" typed in "C:\w" becomes "D:\a", but in "d:\w" it becomes "d:\w\a", as drive
        // letters are compared without case.
        if (!startsWithDrive(workingFolder) || workingFolder[0].toUpper() != path[0].toUpper())
            base = path.left(2) + separator;
    }
    const QString here = QStringLiteral(".") + separator;
    // Repeats, so "././a" becomes "a". A lone "./" leaves `rest` empty, and joinPath then returns
    // the base ending in a separator, whereas "." returns the base unchanged. Any ".." is kept.
    while (rest.startsWith(here))
        rest.remove(0, here.size());
    return rest == u"." ? base : joinPath(base, rest, style);
}
