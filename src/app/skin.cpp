#include "skin.h"

#include "core/failure.h"

#include <QStringDecoder>
#include <QWidget>

namespace {

// The style engine reports a sheet it cannot parse only as a warning while the sheet is
// being set; this catches that warning for the one trial.
bool g_parseFailed = false;
QtMessageHandler g_previousHandler = nullptr;

void catchParseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Could not parse")))
        g_parseFailed = true;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

Failure unusableSkin()
{
    return Failure(QStringLiteral("The skin file is not a style sheet that can be applied."));
}

} // namespace

QString skinStyleSheet(const QByteArray& skin)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString sheet = decode(skin);
    if (decode.hasError() || sheet.contains(QChar(u'\0')))
        throw unusableSkin();
    QWidget trial;
    g_parseFailed = false;
    g_previousHandler = qInstallMessageHandler(catchParseWarning);
    trial.setStyleSheet(sheet);
    trial.ensurePolished(); // the sheet is parsed here
    qInstallMessageHandler(g_previousHandler);
    if (g_parseFailed)
        throw unusableSkin();
    return sheet;
}
