// The sample record: a key, then the paths it joins with "|". Unscrambling gives back what
// was scrambled, and a record edited by hand unscrambles without harm.
#include "fuzz_input.h"

#include "core/name_bytes.h"
#include "samples/scramble.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto noEvents = [] {};
    QByteArrayList fields = fuzzFields(data, size);
    const QString key = nameFromBytes(fields.takeFirst());
    QStringList paths;
    for (const QByteArray& path : fields)
        paths.append(nameFromBytes(path));
    const QString record = paths.join(u'|');
    if (UnscrambleText(ScrambleText(record, key, noEvents), key, noEvents) != record)
        requireLaw(QStringLiteral("\"%1\" did not come back from scrambling with the key \"%2\"").arg(record, key));

    const QString edited = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    UnscrambleText(edited, key, noEvents);
    return 0;
}
