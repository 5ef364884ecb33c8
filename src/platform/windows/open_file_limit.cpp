#include "core/open_file_limit.h"

#include <cstdio>
#include <initializer_list>

// Files opened through the system's handles have no limit of their own but memory; only the
// C library's streams are counted, 512 by default. They are raised as far as the library
// lets them go (8,192 in the newer one, 2,048 in the older).
void raiseOpenFileLimit()
{
    for (const int limit : {8192, 2048}) {
        if (::_setmaxstdio(limit) != -1)
            return;
    }
}

// Copies are made through handles, which only memory limits.
int openFileLimit()
{
    return 1 << 16;
}
