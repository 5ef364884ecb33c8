/*
 * Makes the names of copies in progress and clears away those that ended runs left behind. Both
 * halves depend on the same prefix and suffix: a change to the name built in temporaryCopyName
 * must be matched in hasOurPattern and in the listing's wildcard, or leftovers stay.
 */
#include "temporary_names.h"

#include "file_removal.h"
#include "folder_listing.h"
#include "handle.h"
#include "native_path.h"

#include <atomic>
#include <cwchar>

namespace {

constexpr wchar_t kPrefix[] = L".tressaline-";
constexpr wchar_t kSuffix[] = L".tmp";

// Digits, then `end`; returns where `end` begins, or null.
const wchar_t* digitsThen(const wchar_t* at, wchar_t end)
{
    const wchar_t* digits = at;
    while (*at >= L'0' && *at <= L'9')
        ++at;
    return at != digits && *at == end ? at : nullptr;
}

// ".tressaline-<process>-<serial>.tmp"
bool hasOurPattern(const wchar_t* name)
{
    // Less one for the closing NUL, which would never match in the middle of a name.
    constexpr size_t kPrefixLength = sizeof kPrefix / sizeof kPrefix[0] - 1;
    if (std::wcsncmp(name, kPrefix, kPrefixLength) != 0)
        return false;
    const wchar_t* at = digitsThen(name + kPrefixLength, L'-');
    // For ".tressaline-412-7.tmp" the first call stops at the "-" after 412, the second at the "."
    // after 7, where the suffix must begin and end the name.
    at = at ? digitsThen(at + 1, L'.') : nullptr;
    return at && std::wcscmp(at, kSuffix) == 0;
}

// Asking for the right to remove it fails while its writer, which shares no such right,
// holds it: only a copy nobody is writing opens.
void removeIfUnheld(const QString& folder, const QString& name)
{
    const auto path = nativeChildPath(folder, name);
    if (!path)
        return;
    // The reparse flag opens a link itself, never its target, should one have taken the name since
    // the listing.
    const Handle file(::CreateFileW(path->c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.isOpen())
        removeOpenFile(file.get());
}

} // namespace

QString temporaryCopyName()
{
    static std::atomic<quint64> serial{0};
    return QString::fromWCharArray(kPrefix) + QString::number(::GetCurrentProcessId()) + u'-'
           + QString::number(++serial) + QString::fromWCharArray(kSuffix);
}

void removeLeftoverCopies(const QString& folder)
{
    FolderListing listing(folder, QStringLiteral(".tressaline-*.tmp"));
    while (const WIN32_FIND_DATAW* entry = listing.next()) {
        if (!(entry->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            && hasOurPattern(entry->cFileName))
            removeIfUnheld(folder, QString::fromWCharArray(entry->cFileName));
    }
}
