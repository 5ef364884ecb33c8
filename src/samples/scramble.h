#pragma once

#include <QString>

#include <functional>

/// The key the sample record is scrambled with, unless the settings name another.
inline constexpr char16_t kDefaultScrambleKey[] = u"quorvale";

/// Shifts each byte of the text's UTF-8 form (a name's escaped bytes as those bytes, see
/// bytesFromName) by the matching byte of the cycling key, within 1..255; the result holds one
/// character per byte. Lets events run once per character. An empty key leaves the text as it is.
QString ScrambleText(const QString& text, const QString& key, const std::function<void()>& letEventsRun);

/// Undoes ScrambleText with the same key; bytes that are not UTF-8 come back as the escapes
/// of names. Characters above 255 (a value edited by hand) cannot come from ScrambleText and
/// turn into "?".
QString UnscrambleText(const QString& text, const QString& key, const std::function<void()>& letEventsRun);
