#pragma once

#include <rapidcheck.h>

#include <QByteArray>

#include <string>
#include <vector>

/// Bytes joined from `pieces`, so that the places where readers go wrong (a sequence cut
/// short, a stray byte, a line end split in two) come up often.
inline rc::Gen<std::string> piecesOf(std::vector<std::string> pieces)
{
    return rc::gen::map(rc::gen::container<std::vector<std::string>>(rc::gen::elementOf(pieces)),
                        [](const std::vector<std::string>& chosen) {
                            std::string joined;
                            for (const std::string& piece : chosen)
                                joined += piece;
                            return joined;
                        });
}

inline QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

/// Pieces of names: characters of one to four bytes, bytes that are not UTF-8, sequences cut
/// short, over-long and encoded surrogates. No NUL: no name holds one.
inline const std::vector<std::string> kNamePieces{
    "a", "Z", "\xc3\xa9", "\xe6\x97\xa5", "\xf0\x9f\x98\x80", "\x80", "\xbf", "\xff", "\xc3",
    "\xe6\x97", "\xf0\x9f\x98", "\xed\xb2\x80", "\xc0\xaf", "\xf4\x90\x80\x80"};
