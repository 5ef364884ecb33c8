/*
 * Starts the program on Windows, where QProcess takes arguments as text, so nameFromBytes first
 * turns each one's bytes into a QString.
 */
#include "copy_program.h"

#include "core/name_bytes.h"

void CopyProgram::start(QProcess& process, const QList<QByteArray>& arguments) const
{
    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts.append(nameFromBytes(argument));
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_workingFolder);
    process.start(QStringLiteral(TRESSALINE_COPY_PROGRAM), texts);
}
