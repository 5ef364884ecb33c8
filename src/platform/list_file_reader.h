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
    /// size only at the end. -1 when reading fails. A pipe hands over its bytes a few at a
    /// time.
    qint64 read(QByteArray& piece)
    {
        qint64 filled = 0;
        while (filled < piece.size()) {
            const qint64 got = readSome(piece.data() + filled, piece.size() - filled);
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            filled += got;
        }
        return filled;
    }

private:
    /// One read of at most `size` bytes: 0 at the end, -1 (with problem() set) on failure.
    qint64 readSome(char* into, qint64 size);

    int m_file = -1;
    bool m_owned = false;
    QString m_problem;
};
