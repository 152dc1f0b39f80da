// The audio interface and the voice mixer: their initialisations, counted.
#include "console/AI.h"
#include "console/AX.h"

#include <atomic>

namespace
{
std::atomic<u32> gAIInits{0};
std::atomic<u32> gAXInits{0};
} // namespace

void AIInit(u8*)
{
    ++gAIInits;
}

void AXInit()
{
    ++gAXInits;
}

u32 AIStandInInitCount()
{
    return gAIInits;
}

u32 AXStandInInitCount()
{
    return gAXInits;
}

void AIStandInReset()
{
    gAIInits = 0;
}

void AXStandInReset()
{
    gAXInits = 0;
}
