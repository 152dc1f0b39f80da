/*
 * Keeps an emitter at the point of its line nearest the listener. update gathers frame time and,
 * once past the interval, compares the nearest point of each segment and moves the emitter to the
 * best one.
 */
#include "sound/ZKSoundLinearEmitter.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>

namespace
{
// Projects the point onto the segment and clamps to its ends. From (0,0,0) to (10,0,0), the point
// (4,3,0) gives t = 40 / 100 = 0.4 and so (4,0,0). Two equal ends would divide by zero, so t is
// then 0.
ZKUVector3 nearestOnSegment(ZKUVector3 const& from, ZKUVector3 const& to, ZKUVector3 const& point)
{
    ZKUVector3 const along = to - from;
    float const length2 = along.dot(along);
    float const t = length2 > 0.0f ? std::clamp((point - from).dot(along) / length2, 0.0f, 1.0f) : 0.0f;
    return from + along * t;
}

float distance2(ZKUVector3 const& a, ZKUVector3 const& b)
{
    ZKUVector3 const d = a - b;
    return d.dot(d);
}
} // namespace

ZKSoundLinearEmitter::ZKSoundLinearEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
                                           unsigned int guid)
    : ZKSoundEmitterBase(sound, guid)
{
    setShouldReceiveObstructionUpdates(true);
    loadDataFromPropertyMap(data);
    if (data)
    {
        readPointList(*data, kSoundEmitterDataPointsToken, mPoints);
    }
}

void ZKSoundLinearEmitter::update(float seconds)
{
    mTimeSinceUpdate += seconds;
    if (mTimeSinceUpdate > kUpdateInterval)
    {
        updateEmitterPositionOnSpline();
        // The excess is dropped: frames of 0.2 s move the emitter on the third, at 0.6, and
        // counting restarts from 0.
        mTimeSinceUpdate = 0.0f;
    }
}

// On equal distances the earlier segment wins.
void ZKSoundLinearEmitter::updateEmitterPositionOnSpline()
{
    if (mPoints.size() < 2)
    {
        return;
    }
    ZKUVector3 const& listener = getSoundManager().getListenerPosition();
    ZKUVector3 best = nearestOnSegment(mPoints[0], mPoints[1], listener);
    float bestDistance2 = distance2(best, listener);
    for (unsigned long i = 2; i < mPoints.size(); ++i)
    {
        ZKUVector3 const candidate = nearestOnSegment(mPoints[i - 1], mPoints[i], listener);
        float const candidateDistance2 = distance2(candidate, listener);
        if (candidateDistance2 < bestDistance2)
        {
            best = candidate;
            bestDistance2 = candidateDistance2;
        }
    }
    setWorldPos(best);
}
