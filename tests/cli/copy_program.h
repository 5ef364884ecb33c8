#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

/// What a run of tressaline-copy left behind.
struct Finished
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// tressaline-copy as a process. Its arguments are given as the bytes the system passes on,
/// so names that are not UTF-8 reach it as they are.
class CopyProgram
{
public:
#ifdef Q_OS_UNIX
    /// Loads the fault library into the program, with TRESSALINE_FAULT_`name` set to `value`
    /// (see fault_injection.cpp).
    void fault(const QString& name, const QString& value);
    /// Runs the program with at most `files` open files, a limit it cannot raise.
    void limitOpenFiles(int files) { m_openFiles = files; }
#endif
    /// Runs the program in `folder` rather than in the test's own.
    void setWorkingFolder(const QString& folder) { m_workingFolder = folder; }
    /// What run() pipes to the program's standard input (nothing when not set).
    void setInput(const QByteArray& input) { m_input = input; }

#ifdef Q_OS_UNIX
    /// Starts the program; its standard error goes to the file descriptor `errorTo` when
    /// one is given.
    void start(QProcess& process, const QList<QByteArray>& arguments, int errorTo = -1) const;
#else
    /// Starts the program, each argument given as the text its bytes stand for.
    void start(QProcess& process, const QList<QByteArray>& arguments) const;
#endif
    /// Runs the program to its end.
    Finished run(const QList<QByteArray>& arguments) const;

private:
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QString m_workingFolder;
    QByteArray m_input;
    int m_openFiles = 0;
};

/// The bytes of a path given as text, as nameFromBytes would read them back, with the
/// system's own separators.
QByteArray pathBytes(const QString& path);
/// `text` with each "/" written as the system's separator: what the program says of a path
/// the test spelled with slashes.
QByteArray nativeSeparators(QByteArray text);
