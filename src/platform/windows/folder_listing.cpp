/*
 * Walks a folder's entries through one search handle. Opening the search already reads the first
 * entry, so the constructor marks it pending and next() hands it out before reading on. Failures
 * and the end of the listing both land in m_error.
 */
#include "folder_listing.h"

#include "native_path.h"

FolderListing::FolderListing(const QString& folder, const QString& pattern, DWORD flags)
{
    const auto native = nativeChildPath(folder, pattern);
    if (!native) {
        m_error = ERROR_INVALID_NAME;
        return;
    }
    m_find = ::FindFirstFileExW(native->c_str(), FindExInfoBasic, &m_entry, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH | flags);
    m_pending = m_find != INVALID_HANDLE_VALUE;
    if (!m_pending)
        m_error = ::GetLastError();
}

FolderListing::~FolderListing()
{
    if (m_find != INVALID_HANDLE_VALUE)
        ::FindClose(m_find);
}

const WIN32_FIND_DATAW* FolderListing::next()
{
    if (m_find == INVALID_HANDLE_VALUE)
        return nullptr;
    if (!m_pending && !::FindNextFileW(m_find, &m_entry)) {
        m_error = ::GetLastError();
        return nullptr;
    }
    m_pending = false;
    // Points into this object: the following call to next() overwrites the entry.
    return &m_entry;
}

bool isDots(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}
