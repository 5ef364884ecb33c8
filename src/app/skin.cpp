#include "skin.h"

#include "core/failure.h"

#include <QStringDecoder>
#include <QtGui/private/qcssparser_p.h>

namespace {

Failure unusableSkin()
{
    return Failure(QStringLiteral("The skin file is not a style sheet that can be applied."));
}

// The style engine parses a widget's sheet with this parser and, failing that, as the
// declarations of one rule for every widget; when both fail it drops the sheet.
bool styleEngineAccepts(const QString& sheet)
{
    QCss::StyleSheet parsed;
    QCss::Parser parser(sheet);
    if (parser.parse(&parsed))
        return true;
    parser.init(QStringLiteral("* {") + sheet + QChar(u'}'));
    return parser.parse(&parsed);
}

} // namespace

QString skinStyleSheet(const QByteArray& skin)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString sheet = decode(skin);
    if (decode.hasError() || sheet.contains(QChar(u'\0')) || !styleEngineAccepts(sheet))
        throw unusableSkin();
    return sheet;
}
