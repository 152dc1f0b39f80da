#pragma once
#include "core/math/IZKUTimekeeper.h"

class IZKTimeProvider;

// Advances with the provider's clock once per frame. A long frame (a load, a breakpoint) counts
// for at most 100 ms, so the simulation never takes one huge step.
class ZKUTimekeeper : public IZKUTimekeeper
{
public:
    // What a paused simulation reports as its frame delta.
    static constexpr float skPausedDelta = 0.0f;

    // now: the provider's time in milliseconds, which starts the keeper's clock.
    ZKUTimekeeper(IZKTimeProvider const& provider, unsigned int now);

    float getTimeSinceStartup() const override;
    float getFrameDeltaInSeconds() const override;
    void update() override;
    // The game time in milliseconds: it starts at the provider's time given to the constructor
    // and advances by at most 100 a frame. Only differences of it mean anything.
    unsigned int getGameTime() const { return mCurrentTime; }

protected:
    // For keepers whose clock stops: the accumulated clock in milliseconds and the frame delta.
    unsigned int getCurrentTime() const { return mCurrentTime; }
    void setCurrentTime(unsigned int time) { mCurrentTime = time; }
    void setFrameDelta(float delta) { mFrameDelta = delta; }

private:
    static constexpr unsigned int kMaxFrameMilliseconds = 100;
    static constexpr float kMaxFrameDelta = 0.1f;

    IZKTimeProvider const& mTimeProvider;
    float mFrameDelta = 0.0f;
    unsigned int mCurrentTime;
    unsigned int mStartTime;
    unsigned int mLastProviderTime;
};
