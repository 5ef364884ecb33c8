#pragma once

#include <QByteArray>
#include <QString>

/// A list of names read piece by piece from the file at a path, or from standard input for
/// "-". Pipes and terminals are read too: a list may come from another program.
class ListFileReader
{
public:
    /// Opens `path`; when it cannot, problem() says why ("File not found" for a missing file).
    explicit ListFileReader(const QString& path);
    ~ListFileReader();
    ListFileReader(const ListFileReader&) = delete;
    ListFileReader& operator=(const ListFileReader&) = delete;

    bool isOpen() const { return m_file >= 0; }
    /// Why the file could not be opened, or the last read failed.
    QString problem() const { return m_problem; }
    /// Fills `piece` as far as the file goes, and returns how much that is: less than its
    /// size only at the end. -1 when reading fails.
    qint64 read(QByteArray& piece);

private:
    int m_file = -1;
    bool m_owned = false;
    QString m_problem;
};
