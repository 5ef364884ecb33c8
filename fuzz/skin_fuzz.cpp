// A skin file in the program folder: any bytes. It is a style sheet or a clear failure.
#include "fuzz_input.h"

#include "app/skin.h"
#include "core/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        skinStyleSheet(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const Failure&) {
        // The start-up's error report tells the user.
    }
    return 0;
}
