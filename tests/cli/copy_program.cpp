/*
 * Runs the program to its end with its input piped in and collects what it wrote, and converts the
 * paths tests compare.
 */
#include "copy_program.h"

#include "core/name_bytes.h"

#include <QDir>

namespace {

// What the program writes on Windows ends its lines with "\r\n"; the tests compare lines.
QByteArray lines(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\r\n", "\n");
#endif
    return text;
}

} // namespace

Finished CopyProgram::run(const QList<QByteArray>& arguments) const
{
    QProcess process;
    start(process, arguments);
    if (process.waitForStarted())
        process.write(m_input);
    // Closing the channel ends the input; a program reading a list from it would otherwise wait
    // on.
    process.closeWriteChannel();
    // A run that fails to start, crashes or takes over two minutes gives an exitCode of -1.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), lines(process.readAllStandardOutput()),
            lines(process.readAllStandardError())};
}

QByteArray pathBytes(const QString& path)
{
    return bytesFromName(QDir::toNativeSeparators(path)).value_or(QByteArray());
}

QByteArray nativeSeparators(QByteArray text)
{
    return text.replace('/', QDir::separator().toLatin1());
}
