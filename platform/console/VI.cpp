#include "console/VI.h"

#include "console/StandInTrace.h"

#include <atomic>

namespace
{
std::atomic<bool> gBlack{false};
std::atomic<u32> gRetraces{0};
} // namespace

void VIInit()
{
    OSStandInTrace("VIInit");
}

void VISetBlack(BOOL black)
{
    OSStandInTrace(black ? "VISetBlack(true)" : "VISetBlack(false)");
    gBlack.store(black != 0);
}

void VIFlush() {}

void VIWaitForRetrace()
{
    gRetraces.fetch_add(1);
}

bool VIStandInIsBlack()
{
    return gBlack.load();
}

u32 VIStandInRetraceCount()
{
    return gRetraces.load();
}
