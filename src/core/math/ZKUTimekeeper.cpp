/*
 * Turns provider clock readings into a capped frame delta and an accumulated game clock.
 */
#include "core/math/ZKUTimekeeper.h"

#include "core/math/IZKTimeProvider.h"

#include <algorithm>

ZKUTimekeeper::ZKUTimekeeper(IZKTimeProvider const& provider, unsigned int now)
    : mTimeProvider(provider), mCurrentTime(now), mStartTime(now), mLastProviderTime(now)
{
}

float ZKUTimekeeper::getTimeSinceStartup() const
{
    return static_cast<float>(mCurrentTime - mStartTime) * 0.001f;
}

float ZKUTimekeeper::getFrameDeltaInSeconds() const
{
    return mFrameDelta;
}

void ZKUTimekeeper::update()
{
    unsigned int const now = mTimeProvider.getCurrentTime();
    // Unsigned, so a wrap of the provider's counter still gives the small true delta.
    unsigned int const delta = now - mLastProviderTime;
    // The full reading is kept, so time beyond the cap is dropped and not caught up later: a 250
    // ms frame advances the clock by 100 and reports 0.1 s.
    mLastProviderTime = now;
    mFrameDelta = std::min(0.001f * static_cast<float>(delta), kMaxFrameDelta);
    mCurrentTime += std::min(delta, kMaxFrameMilliseconds);
}
