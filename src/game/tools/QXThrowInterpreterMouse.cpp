/*
 * Measures how fast the pointer moves and turns that speed into an impulse once the button is up.
 * Each update() drops samples that are too old and adds the newest to a ring buffer; the release
 * averages what is left, empties the ring, then scales and limits the result. Tuning values are
 * read through pointers into the property map, which mData keeps alive.
 */
#include "game/tools/QXThrowInterpreterMouse.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "core/platform/IIALInputState.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>
#include <utility>

namespace
{
constexpr auto kQXThrowInterpreterMouseLeftMouse = static_cast<IALButton>(256);

// Gives the address of the map's own value, so later changes to the map take effect without
// another lookup. Without a map the address is that of a static zero, which makes every scale 0
// and the throw an impulse of zero.
float const* liveFloat(IZKPropertyMap* data, ZKPropertyKey const& key, float fallback, eAllocBucket bucket)
{
    static float const sMissing = 0.0f;
    return data != nullptr ? &data->getPropertyWithAdd<float>(key, fallback, bucket) : &sMissing;
}
} // namespace

QXThrowInterpreterMouse::QXThrowInterpreterMouse(ZKURefCountedPtr<IZKPropertyMap> data, IIALInputState const& state,
                                                 IZKUTimekeeper const& time)
    : mData(std::move(data)),
      mpMaxLength(liveFloat(mData.get(), kMaxLengthToken, kDefaultMaxLength, kAllocBucket)),
      mpNumSeconds(liveFloat(mData.get(), kNumSecondsToken, kDefaultNumSeconds, kAllocBucket)),
      mpPointerXScale(liveFloat(mData.get(), kPointerXScaleToken, kDefaultPointerXScale, kAllocBucket)),
      mpPointerYScale(liveFloat(mData.get(), kPointerYScaleToken, kDefaultPointerYScale, kAllocBucket)),
      mpPointerZScale(liveFloat(mData.get(), kPointerZScaleToken, kDefaultPointerZScale, kAllocBucket)),
      mState(state), mTime(time)
{
    mCommands.addCommandTrigger(0, kQXThrowInterpreterMouseLeftMouse);
    mCommands.addCommandTrigger(0, IALButton::Wii_A);
}

void QXThrowInterpreterMouse::reset(bool)
{
    // The samples stay in the ring; they go by age or with the next throw.
    mFrozen = false;
}

// Throws on the first frame in which neither button is down: the throw mode starts with the
// button already held.
bool QXThrowInterpreterMouse::update(ZKUVector3& impulse)
{
    bool const held = mCommands.inputStateContainsCommandTrigger(0, mState, 0.0f);
    // Runs before the held test, so the movement of the release frame counts towards the throw
    // too.
    updatePointerDeltas();
    if (held)
    {
        return false;
    }
    float x = 0.0f;
    float y = 0.0f;
    // The average has to be read before the ring is emptied below.
    getAverageDelta(x, y);
    mFirst = 0;
    mCount = 0;
    // Screen y grows downwards; the forward part is the screen speed.
    impulse = ZKUVector3{x * *mpPointerXScale, -y * *mpPointerYScale, -std::sqrt(x * x + y * y) * *mpPointerZScale};
    // With the default scales an average of (300, -50) gives (300, 50, -608.3), of length 680. The
    // limit of 90 scales it to about (39.7, 6.6, -80.5), keeping its direction.
    float const length = impulse.length();
    if (length > *mpMaxLength && length > 0.0f)
    {
        impulse *= *mpMaxLength / length;
    }
    return true;
}

void QXThrowInterpreterMouse::updatePointerDeltas()
{
    // While frozen, samples are neither added nor dropped, so the ring keeps what it held before.
    if (mFrozen)
    {
        return;
    }
    clearObsoleteDeltas();
    int dx = 0;
    int dy = 0;
    mState.getPointerDelta(dx, dy);
    push({dx, dy, mTime.getTimeSinceStartup()});
}

void QXThrowInterpreterMouse::clearObsoleteDeltas()
{
    float const now = mTime.getTimeSinceStartup();
    // Samples are stored in time order, so the loop can stop at the first one young enough; one
    // exactly NumSeconds old stays. The count is tested first because oldest() needs a sample.
    while (mCount > 0 && now - oldest().time > *mpNumSeconds)
    {
        mFirst = (mFirst + 1) % mRing.size();
        --mCount;
    }
}

void QXThrowInterpreterMouse::getAverageDelta(float& x, float& y) const
{
    x = 0.0f;
    y = 0.0f;
    if (mCount == 0)
    {
        return;
    }
    int sumX = 0;
    int sumY = 0;
    for (std::size_t i = 0; i < mCount; ++i)
    {
        DeltaSample const& sample = mRing[(mFirst + i) % mRing.size()];
        sumX += sample.dx;
        sumY += sample.dy;
    }
    x = static_cast<float>(sumX);
    y = static_cast<float>(sumY);
    // The time runs from the oldest sample to now. Samples of 10, 20 and 30 at 1.0, 1.1 and 1.2 s,
    // read at 1.2 s, add up to 60 over 0.2 s, which is 300 per second.
    float const span = mTime.getTimeSinceStartup() - oldest().time;
    if (std::fabs(span) > kEpsilon)
    {
        x /= span;
        y /= span;
    }
}

void QXThrowInterpreterMouse::push(DeltaSample const& sample)
{
    // Also true for the ring that is still empty, so the modulo below never divides by zero.
    if (mCount == mRing.size())
    {
        // Unwrap into a larger ring, oldest first.
        decltype(mRing) larger;
        larger.reserve(mRing.empty() ? 32 : mRing.size() * 2);
        for (std::size_t i = 0; i < mCount; ++i)
        {
            larger.push_back(mRing[(mFirst + i) % mRing.size()]);
        }
        // Makes every reserved slot addressable by index; mCount, not the vector's size, tells how
        // many hold samples.
        larger.resize(larger.capacity());
        mRing.swap(larger);
        mFirst = 0;
    }
    mRing[(mFirst + mCount) % mRing.size()] = sample;
    ++mCount;
}
