#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

#include <vector>

// One state of a music package: the kit events that start and stop its music (either may be empty).
struct ZKAMusicPackageState
{
    ZKIdentifier name;
    ZKStringToken activateSound;
    ZKStringToken deactivateSound;
};

// A named list of music states. Of the packages active at once, the one of highest priority is heard;
// a package stays active until it has been deactivated as often as it was activated.
struct ZKAMusicPackage
{
    ZKIdentifier name;
    float priority = 0.0f;
    // Seconds in focus before the package withdraws itself; 0 or less: never.
    float timeout = -1.0f;
    // Seconds in focus since the package was last activated from inactive.
    float elapsed = 0.0f;
    unsigned int currentState = 0;
    int activationCount = 0;
    std::vector<ZKAMusicPackageState, ZKAllocator<ZKAMusicPackageState, kAllocBucketGeneral>> states;
};
