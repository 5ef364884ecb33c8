#pragma once

#include <QString>

#include <string>
#include <windows.h>

/// Reads a folder's entries in large batches, with only the details a listing gives for
/// nothing (no short names).
class FolderListing
{
public:
    /// Lists the entries of `folder` whose names match the wildcard `pattern` ("*" for all),
    /// with the search `flags` FindFirstFileExW takes besides large batches; isOpen() and
    /// error() say whether that worked.
    FolderListing(const QString& folder, const QString& pattern, DWORD flags = 0);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    /// True also for a folder that holds nothing at all (a drive's empty top folder).
    bool isOpen() const { return m_error == ERROR_SUCCESS || m_error == ERROR_FILE_NOT_FOUND; }
    /// The system's error after a failed opening or reading; ERROR_SUCCESS at the end.
    DWORD error() const
    {
        return m_error == ERROR_NO_MORE_FILES || m_error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : m_error;
    }

    /// The next entry ("." and ".." included), or null at the end and on a read failure.
    const WIN32_FIND_DATAW* next();

private:
    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_entry{};
    bool m_pending = false; // m_entry holds an entry not yet handed out
    DWORD m_error = ERROR_SUCCESS;
};

/// True for "." and "..".
bool isDots(const wchar_t* name);
