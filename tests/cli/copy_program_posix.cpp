#include "copy_program.h"

#include <unistd.h>

namespace {

// A shell word that stands for exactly these bytes.
QByteArray shellWord(const QByteArray& bytes)
{
    QByteArray word = "$'";
    for (const char byte : bytes)
        word += "\\x" + QByteArray::number(quint8(byte), 16).rightJustified(2, '0');
    return word + '\'';
}

} // namespace

void CopyProgram::fault(const QString& name, const QString& value)
{
    m_environment.insert(u"LD_PRELOAD"_qs, QStringLiteral(TRESSALINE_FAULTS));
    // The fault library comes before the sanitizers' own in a sanitized build.
    m_environment.insert(u"ASAN_OPTIONS"_qs,
                         m_environment.value(u"ASAN_OPTIONS"_qs) + u":verify_asan_link_order=0"_qs);
    m_environment.insert(u"TRESSALINE_FAULT_"_qs + name, value);
}

// QProcess would encode arguments as text; the shell passes on the bytes it is told.
void CopyProgram::start(QProcess& process, const QList<QByteArray>& arguments, int errorTo) const
{
    QByteArray command = m_openFiles > 0 ? "ulimit -n " + QByteArray::number(m_openFiles) + " && " : "";
    command += "exec " + shellWord(TRESSALINE_COPY_PROGRAM);
    for (const QByteArray& argument : arguments)
        command += ' ' + shellWord(argument);
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_workingFolder);
    if (errorTo >= 0)
        process.setChildProcessModifier([errorTo] { ::dup2(errorTo, STDERR_FILENO); });
    process.start(u"/bin/bash"_qs, {u"-c"_qs, QString::fromLatin1(command)});
}
