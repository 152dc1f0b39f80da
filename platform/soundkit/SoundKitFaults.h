#pragma once
// Kit calls that a test can make the stand-in refuse, as a kit short of memory or data would, to see
// how the game takes down a start-up that fails half-way and what it reports. All are off by default.
#include "console/Types.h"

enum class SoundKitFault : u8
{
    CreateStreamManager, // AK::StreamMgr::Create gives no stream manager
    LoadBank,            // AK::SoundEngine::LoadBank fails, in memory and by name
    RegisterGameObject,  // AK::SoundEngine::RegisterGameObj fails
};

class SoundKitFaults
{
public:
    static void set(SoundKitFault fault, bool on);
    static bool isSet(SoundKitFault fault);
    static void clear();
};
