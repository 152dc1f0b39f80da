/*
 * Keeps counter definitions in a fixed table, filled in registration order and read back by index.
 */
#include "core/platform/SALPerfMon.h"

SALPerfMon::PerfCounterDef SALPerfMon::sDefs[SALPerfMon::kMaxPerfCounters];
int SALPerfMon::sNumDefs = 0;

bool SALPerfMon::registerPerfCounter(char const* name, char const* description, int volatile** binding,
                                     int type)
{
    if (sNumDefs >= kMaxPerfCounters)
    {
        return false;
    }
    sDefs[sNumDefs++] = PerfCounterDef{name, description, binding, type};
    return true;
}

int SALPerfMon::getNumPerfCounters()
{
    return sNumDefs;
}

// The index is not checked; it must be from 0 to getNumPerfCounters() - 1.
SALPerfMon::PerfCounterDef const& SALPerfMon::getPerfCounterDef(int index)
{
    return sDefs[index];
}
