/*
 * Registers the token store's record counter with the performance monitor whenever an object of
 * the class is constructed.
 */
#include "core/string/PerfMonRegistrationPooledStrTokens.h"

#include "core/platform/SALPerfMon.h"
#include "core/string/ZKUStringTokenBackingStore.h"

namespace
{
constexpr int kCounterType = -3;
}

PerfMonRegistrationPooledStrTokens::PerfMonRegistrationPooledStrTokens()
{
    // What is handed over is the variable's address, not its value at the time.
    SALPerfMon::registerPerfCounter("PooledStrTokens", "Number of pooled ZKUStrTokens",
                                    &ZKUStringTokenBackingStore::spRecordCounter, kCounterType);
}
