/*
 * Reads and writes text settings through a QSettings object made afresh for each call, so this
 * code keeps no state between calls and a write is synced before its result is checked.
 */
#include "settings.h"

#include "failure.h"

#include <QSettings>

namespace {

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quarnwell"),
                     QStringLiteral("Tressaline Software"));
}

} // namespace

QString Settings::read(const QString& key, const QString& defaultValue)
{
    const QVariant value = store().value(key);
    if (!value.isValid())
        return defaultValue;
    // A value edited by hand into a list ("1, 2") reads back as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void Settings::write(const QString& key, const QString& value)
{
    QSettings settings = store();
    settings.setValue(key, value);
    // setValue changes the settings in memory; without the sync, status could not yet tell whether
    // the store took the value.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Failure(QStringLiteral("The setting \"%1\" could not be saved.").arg(key));
}
