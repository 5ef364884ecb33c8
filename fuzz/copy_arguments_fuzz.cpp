// The arguments of tressaline-copy, cut at NULs as the system hands them over and read as the
// program reads them. The parser must not crash, and must use every argument it accepts.
#include "fuzz_input.h"

#include "laws/argument_law.h"

#include "cli/copy_arguments.h"
#include "core/name_bytes.h"

// Each argument is checked with parses of its own, so a long line stays quick.
constexpr qsizetype kLawArguments = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList arguments;
    for (const QByteArray& field : fuzzFields(data, size))
        arguments.append(nameFromBytes(field));
    parseCopyArguments(arguments);
    if (arguments.size() <= kLawArguments)
        requireLaw(argumentIgnored(arguments));
    return 0;
}
