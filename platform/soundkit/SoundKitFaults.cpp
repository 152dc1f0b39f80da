/*
 * Keeps the switched-on faults as bits of one atomic word, so concurrent set and clear calls lose
 * no update.
 */
#include "soundkit/SoundKitFaults.h"

#include <atomic>

namespace
{
std::atomic<u32> sSoundKitFaults{0};

// A fault's value is its bit number: RegisterGameObject, value 2, gives mask 4.
u32 soundKitFaultBit(SoundKitFault fault)
{
    return 1u << static_cast<u32>(fault);
}
} // namespace

void SoundKitFaults::set(SoundKitFault fault, bool on)
{
    if (on)
        sSoundKitFaults.fetch_or(soundKitFaultBit(fault));
    else
        sSoundKitFaults.fetch_and(~soundKitFaultBit(fault));
}

bool SoundKitFaults::isSet(SoundKitFault fault)
{
    return (sSoundKitFaults.load() & soundKitFaultBit(fault)) != 0;
}

void SoundKitFaults::clear()
{
    sSoundKitFaults.store(0);
}
