/*
 * Checks that settings fall back to a default, keep an empty value apart from a missing one and
 * land in the program's own store, which two tests open directly through QSettings.
 */
#include "test_registry.h"
#include "window_fixture.h"

#include "core/settings.h"

#include <QSettings>
#include <QTest>

class SettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs init before each test function, so no value written by one test reaches the next.
    void init() { clearSettings(); }

    void readsTheDefaultUntilAValueIsWritten()
    {
        QCOMPARE(Settings::read(u"Extension"_qs, u"*"_qs), u"*"_qs);
        Settings::write(u"Extension"_qs, u"txt"_qs);
        QCOMPARE(Settings::read(u"Extension"_qs, u"*"_qs), u"txt"_qs);
        Settings::write(u"Extension"_qs, QString());
        QCOMPARE(Settings::read(u"Extension"_qs, u"*"_qs), QString()); // stored empty is not absent
    }

    void valuesLiveInTheProgramsOwnSection()
    {
        Settings::write(u"LastFolder"_qs, u"/data"_qs);
        const QSettings store(QSettings::NativeFormat, QSettings::UserScope, u"Quarnwell"_qs,
                              u"Tressaline Software"_qs);
        QCOMPARE(store.value(u"LastFolder"_qs).toString(), u"/data"_qs);
    }

    void aValueEditedIntoAListReadsAsItsText()
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, u"Quarnwell"_qs, u"Tressaline Software"_qs);
        store.setValue(u"Option1"_qs, QStringList{u"1"_qs, u"2"_qs});
        // Writes the change out so that the read below, which does not use this object, can see
        // it.
        store.sync();
        // The default is 1, so neither falling back to it nor taking the first item would pass.
        QCOMPARE(Settings::read(u"Option1"_qs, u"1"_qs), u"1, 2"_qs);
    }
};

TRESSALINE_REGISTER_TEST(SettingsTest)
#include "settings_test.moc"
