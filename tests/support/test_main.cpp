#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

std::vector<TestFactory>& registeredTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

// The settings store and the home folder (with the Desktop the sample files go to) live in
// temporary folders, so no test reads or writes the user's own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QTemporaryDir homeFolder;
    qputenv("HOME", QFile::encodeName(homeFolder.path()));
    QApplication app(argc, argv);
    // TRESSALINE_TEST_CLASS=Name runs that class alone, with the test functions named on
    // the command line.
    const QByteArray only = qgetenv("TRESSALINE_TEST_CLASS");
    int failed = 0;
    for (const TestFactory& create : registeredTests()) {
        const std::unique_ptr<QObject> test = create();
        if (only.isEmpty() || only == test->metaObject()->className())
            failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
