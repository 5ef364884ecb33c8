// Names as the file system gives them: any bytes. Every name without a NUL turns back into
// its very bytes; and any text at all, turned into bytes, reads back as text of those bytes.
#include "fuzz_input.h"

#include "core/name_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<QByteArray> back = bytesFromName(nameFromBytes(bytes));
    if (bytes.contains('\0'))
        requireLaw(back ? QStringLiteral("a name with a NUL was given bytes") : QString());
    else
        requireLaw(back == bytes ? QString() : QStringLiteral("a name did not turn back into its bytes"));

    // The same bytes read as UTF-16 text, as a name typed or pasted in may be.
    const QStringView text(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (const std::optional<QByteArray> typed = bytesFromName(text))
        requireLaw(bytesFromName(nameFromBytes(*typed)) == typed ? QString()
                   : QStringLiteral("the bytes of a typed name read back as other bytes"));
    return 0;
}
