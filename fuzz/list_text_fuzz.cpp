// A list text file, arriving in pieces of the sizes the first byte picks. The entries must
// give the file back, and must not depend on where the reads happened to cut it.
#include "fuzz_input.h"

#include "laws/list_split_law.h"

#include "lists/list_text_splitter.h"

namespace {

QStringList entriesReadInPieces(QByteArrayView file, qsizetype pieceSize)
{
    ListTextSplitter splitter;
    QStringList entries;
    for (qsizetype at = 0; at < file.size(); at += pieceSize)
        splitter.feed(file.sliced(at, std::min(pieceSize, file.size() - at)), entries);
    splitter.finish(entries);
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray file = fuzzBytes(data + 1, size - 1);
    const QStringList whole = entriesReadInPieces(file, std::max<qsizetype>(file.size(), 1));
    requireLaw(listEntriesBreakTheFile(file, whole));
    if (entriesReadInPieces(file, data[0] % 8 + 1) != whole)
        requireLaw(QStringLiteral("reading in pieces of %1 bytes gives other entries").arg(data[0] % 8 + 1));
    return 0;
}
