// The HOME menu's mixer, synthesizer and sequencer: their initialisations, counted.
#include "homemenu/MIX.h"
#include "homemenu/SEQ.h"
#include "homemenu/SYN.h"

#include <atomic>

namespace
{
std::atomic<u32> gMIXInits{0};
std::atomic<u32> gSYNInits{0};
std::atomic<u32> gSEQInits{0};
} // namespace

void MIXInit()
{
    ++gMIXInits;
}

void SYNInit()
{
    ++gSYNInits;
}

void SEQInit()
{
    ++gSEQInits;
}

u32 MIXStandInInitCount()
{
    return gMIXInits;
}

u32 SYNStandInInitCount()
{
    return gSYNInits;
}

u32 SEQStandInInitCount()
{
    return gSEQInits;
}
