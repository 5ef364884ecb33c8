// The address list a drag carries, from any program. Only files of this machine come out,
// as full paths.
#include "fuzz_input.h"

#include "lists/dropped_paths.h"

#include <QMimeData>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMimeData drop;
    drop.setData(QStringLiteral("text/uri-list"), fuzzBytes(data, size));
    for (const QString& path : droppedPaths(&drop)) {
        if (!path.startsWith(u'/'))
            requireLaw(QStringLiteral("the dropped path \"%1\" is not a full path").arg(path));
    }
    return 0;
}
