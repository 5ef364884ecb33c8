#pragma once

#include <QByteArray>
#include <QString>

/// The style sheet a skin file holds; throws Failure when the bytes are not a style sheet
/// the style engine can use.
QString skinStyleSheet(const QByteArray& skin);
