#include "test_registry.h"

#include <QApplication>
#include <QDir>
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

#ifdef Q_OS_WIN
namespace {

// The settings live in the user's registry, where no path can be given: the program's own
// key is emptied for the tests and what it held put back after them. Each step opens the key
// afresh, since the tests remove and make it again.
QSettings programStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quarnwell"),
                     QStringLiteral("Tressaline Software"));
}

class SettingsSetAside
{
public:
    SettingsSetAside()
    {
        QSettings store = programStore();
        for (const QString& key : store.allKeys())
            m_saved.insert(key, store.value(key));
        store.clear();
    }
    ~SettingsSetAside()
    {
        QSettings store = programStore();
        store.clear();
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            store.setValue(it.key(), it.value());
    }
    SettingsSetAside(const SettingsSetAside&) = delete;
    SettingsSetAside& operator=(const SettingsSetAside&) = delete;

private:
    QVariantMap m_saved;
};

} // namespace
#endif

// The settings store and the home folder (with the Desktop the sample files go to) live in
// temporary folders, or on Windows the settings are set aside, so no test reads or writes the
// user's own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
#ifdef Q_OS_WIN
    const SettingsSetAside settingsSetAside;
#else
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
#endif
    QTemporaryDir homeFolder;
    qputenv("HOME", QFile::encodeName(homeFolder.path()));
#ifdef Q_OS_WIN
    // Qt finds the home folder here; the Desktop and the other known folders it cannot move.
    qputenv("USERPROFILE", QFile::encodeName(QDir::toNativeSeparators(homeFolder.path())));
#endif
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
