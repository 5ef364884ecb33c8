// A pattern and a name as a folder listing meets them; the matcher must agree with the
// plain recursive reading on every pair.
#include "fuzz_input.h"

#include "laws/wildcard_reference.h"

#include "core/name_bytes.h"
#include "core/wildcard_match.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList fields = fuzzFields(data, size);
    const QString pattern = nameFromBytes(fields.value(0));
    const QString name = nameFromBytes(fields.value(1));
    if (wildcardMatches(name, pattern) != referenceWildcardMatches(name, pattern))
        requireLaw(QStringLiteral("the matcher and the reference disagree on \"%1\" against \"%2\"")
                       .arg(name, pattern));
    return 0;
}
