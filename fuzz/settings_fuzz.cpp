// The settings file, edited by hand into anything. Every key the program reads comes back as
// text, and the sample record unscrambles, whatever the file holds.
#include "fuzz_input.h"

#include "core/settings.h"
#include "samples/scramble.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString settingsFile;

// The store reads its file again only when size or time changed: give every input its own
// time, so the same size in the same millisecond is still read.
void writeSettingsFile(QByteArrayView bytes)
{
    static time_t time = 1;
    QFile file(settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes.data(), bytes.size());
    file.close();
    const struct timespec times[2] = {{++time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(settingsFile).constData(), times, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QDir(home.path()).mkpath(QStringLiteral("Quarnwell"));
    settingsFile = home.filePath(QStringLiteral("Quarnwell/Tressaline Software.conf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeSettingsFile(QByteArrayView(data, qsizetype(size)));
    for (const char16_t* key : {u"Option1", u"Option2", u"Option3", u"Check1", u"Extension",
                                u"LastFolder", u"LastFolderDot"})
        Settings::read(QString::fromUtf16(key), QStringLiteral("default"));
    // As the sample record is read back.
    const QString key = Settings::read(QStringLiteral("ScrambleKey"), QString::fromUtf16(kDefaultScrambleKey));
    const QString record = Settings::read(QStringLiteral("Snapshot"), QStringLiteral("False"));
    const QStringList samples = UnscrambleText(record, key, [] {}).split(u'|');
    Q_UNUSED(samples);
    return 0;
}
