#pragma once
#include "core/file/ZKUResourceName.h"

#include <array>

// Chooses a small or a large particle system by squared speed: the large one from the fast speed
// up, else the small one.
class QXAnimalSpeedToParticleMap
{
public:
    // The speeds are given unsquared.
    QXAnimalSpeedToParticleMap(ZKUResourceName const& particles, float minSpeed, ZKUResourceName const& largeParticles,
                               float fastSpeed)
        : mEntries{{{particles, minSpeed * minSpeed}, {largeParticles, fastSpeed * fastSpeed}}}
    {
    }

    // The last entry whose threshold is at or below speedSqr; the first below every threshold.
    ZKUResourceName const& mapSpeedToParticleSystem(float speedSqr) const
    {
        for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry)
        {
            if (entry->thresholdSqr <= speedSqr)
            {
                return entry->particles;
            }
        }
        return mEntries.front().particles;
    }

private:
    struct Entry
    {
        ZKUResourceName particles;
        float thresholdSqr;
    };
    std::array<Entry, 2> mEntries;
};
