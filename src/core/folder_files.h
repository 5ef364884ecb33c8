#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

/// The files of one folder as one read of it found them, each with what the file rules ask
/// of it. They are packed into one string, so that a walk can keep them for every folder of
/// a large tree at the cost of one allocation per folder.
class FolderFiles
{
public:
    /// `openable`: what FileSystem::isOpenableFile says of the folder joined with the name.
    /// `hiddenArchiveOnly`: FileSystem::attributes of that path is exactly hidden + archive.
    void add(QStringView name, bool openable, bool hiddenArchiveOnly)
    {
        Q_ASSERT(name.size() <= 0xFFFF);
        const int flags = (openable ? Openable : 0) | (hiddenArchiveOnly ? HiddenArchiveOnly : 0);
        m_packed.append(QChar(char16_t(flags)));
        m_packed.append(QChar(char16_t(name.size())));
        m_packed.append(name);
    }

    /// Calls visit(name, openable, hiddenArchiveOnly) for each file, in the order of the read.
    template <typename Visit> void forEach(Visit&& visit) const
    {
        for (qsizetype at = 0; at < m_packed.size();) {
            const char16_t flags = m_packed[at].unicode();
            const qsizetype length = m_packed[at + 1].unicode();
            visit(QStringView(m_packed).sliced(at + 2, length), (flags & Openable) != 0,
                  (flags & HiddenArchiveOnly) != 0);
            at += 2 + length;
        }
    }

private:
    enum : char16_t { Openable = 1, HiddenArchiveOnly = 2 };
    // Per file: a character of flags, one holding the name's length, then the name (file
    // names are far shorter than 65,536 characters on every platform).
    QString m_packed;
};
