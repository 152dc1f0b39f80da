#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "game/tools/IQXThrowInterpreter.h"
#include "input/ZKInputCommandInterpreter.h"

#include <vector>

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;

// The pointer flick: while "Wii_A" (or the left mouse button) is held the pointer's per-frame
// deltas are sampled; the first frame with neither down throws with the pointer's average velocity
// over the last "NumSeconds", scaled per axis and limited to "MaxLength". The tuning keys are read
// live from the throw data, and missing ones are written there with their defaults.
class QXThrowInterpreterMouse : public IQXThrowInterpreter
{
public:
    static constexpr float kDefaultMaxLength = 90.0f;
    static constexpr float kDefaultNumSeconds = 1.0f;
    static constexpr float kDefaultPointerXScale = 1.0f;
    static constexpr float kDefaultPointerYScale = 1.0f;
    static constexpr float kDefaultPointerZScale = 2.0f;

    QXThrowInterpreterMouse(ZKURefCountedPtr<IZKPropertyMap> data, IIALInputState const& state,
                            IZKUTimekeeper const& time);

    void reset(bool quiet) override;
    bool update(ZKUVector3& impulse) override;
    void freeze(bool frozen) override { mFrozen = frozen; }

    // The summed deltas per second since the oldest kept sample; undivided when the samples span
    // no time; (0, 0) without samples.
    void getAverageDelta(float& x, float& y) const;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    struct DeltaSample
    {
        int dx;
        int dy;
        float time;
    };

    void updatePointerDeltas();
    void clearObsoleteDeltas();
    DeltaSample const& oldest() const { return mRing[mFirst]; }
    // Appends; the ring grows only when full, so sampling allocates nothing once it has its size.
    void push(DeltaSample const& sample);

    ZKInputCommandInterpreter mCommands;
    ZKURefCountedPtr<IZKPropertyMap> mData;
    float const* mpMaxLength;
    float const* mpNumSeconds;
    float const* mpPointerXScale;
    float const* mpPointerYScale;
    float const* mpPointerZScale;
    IIALInputState const& mState;
    IZKUTimekeeper const& mTime;
    bool mFrozen = false;
    // The samples, oldest first from mFirst, wrapping around.
    std::vector<DeltaSample, ZKAllocator<DeltaSample, kAllocBucket>> mRing;
    std::size_t mFirst = 0;
    std::size_t mCount = 0;
};
