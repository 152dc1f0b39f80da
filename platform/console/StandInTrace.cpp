/*
 * Prints call names on request, reading the environment only at the first call.
 */
#include "console/StandInTrace.h"

#include <cstdio>
#include <cstdlib>

void OSStandInTrace(char const* call)
{
    static bool const sEnabled = std::getenv("ZK_STANDIN_TRACE") != nullptr;
    if (sEnabled)
    {
        std::fprintf(stderr, "[console] %s\n", call);
    }
}
