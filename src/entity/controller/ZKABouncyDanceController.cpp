/*
 * Plays named dances on a render transform by mixing wave settings and then advancing the waves. A
 * "SwitchDance" message makes the current motion the start of a new blend and picks a target in
 * the controller's own dance table. Each update that is not skipped first moves the blend, then
 * advances the phases and writes the transform, so a frame uses the settings just mixed.
 */
#include "entity/controller/ZKABouncyDanceController.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURotationalVectorInterpolator.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKRenderTransform.h"

#include <algorithm>
#include <cmath>

namespace
{
ZKStringToken const kDefaultDance("DefaultDance");

// Gives a at 0 and b at 1, so a finished blend carries the target's own settings.
float lerp(float a, float b, float t)
{
    return a * (1.0f - t) + b * t;
}

bool byName(std::pair<ZKStringToken, ZKABouncyDanceController::DanceTransformer> const& entry,
            ZKStringToken const& name)
{
    return entry.first < name;
}
} // namespace

void ZKABouncyDanceController::WaveInfo::setAsInterpolation(WaveInfo const& a, WaveInfo const& b, float t)
{
    amplitude = lerp(a.amplitude, b.amplitude, t);
    frequency = lerp(a.frequency, b.frequency, t);
}

void ZKABouncyDanceController::WaveInfo::update(float dt)
{
    // The phase is accumulated rather than computed from total time, so a changing frequency bends
    // the wave without a jump. From phase 0, frequency 1 and 0.5 s give phase 0.5; amplitude 0.5
    // then gives a value of about 0.24.
    phase += dt * frequency;
    value = amplitude * std::sin(phase);
}

void ZKABouncyDanceController::DanceTransformer::setAsInterpolation(DanceTransformer const& a,
                                                                    DanceTransformer const& b, float t)
{
    rotation.setAsInterpolation(a.rotation, b.rotation, t);
    scale.setAsInterpolation(a.scale, b.scale, t);
    // Equal axes need no turning, and the axis already held is kept.
    if (FloatEqual(a.axis.x, b.axis.x, kEpsilon) && FloatEqual(a.axis.y, b.axis.y, kEpsilon) &&
        FloatEqual(a.axis.z, b.axis.z, kEpsilon))
    {
        return;
    }
    ZKURotationalVectorInterpolator interpolator;
    interpolator.init(a.axis, b.axis);
    axis = interpolator.getValue(t);
}

void ZKABouncyDanceController::DanceTransformer::update(float dt, ZKUTransform& out)
{
    rotation.update(dt);
    scale.update(dt);
    out.set(rotation.value, axis);
    // A scale wave of 0.5 enlarges to 1.5 times and one of -0.5 shrinks to half. The factor
    // multiplies the three rotation columns just set, so it does not build up from frame to frame.
    float const s = 1.0f + scale.value;
    for (int col = 0; col < 3; ++col)
    {
        out.setCol(col, ZKUVector3(out(0, col), out(1, col), out(2, col)) * s);
    }
}

ZKABouncyDanceController::ZKABouncyDanceController(IZKUMessageHandler& handler, unsigned int id,
                                                   ZKEntityHandle entity, IZKUTimekeeper const& timekeeper,
                                                   Dances const& dances)
    : ZKController(handler, id), mTimekeeper(timekeeper), mEntity(entity), mDances(dances)
{
    if (IZKEntity* const self = mEntity.operator->())
    {
        mpRenderTransform = ZKRenderTransform::of(*self);
    }
    if (DanceTransformer const* const initial = find(mDances, kDefaultDance))
    {
        mCurrent = *initial;
        mFrom = *initial;
    }
    ZKRenderTransform::announce(handler, mEntity.getGUID(), ZKAMsg::ApplyRenderTransform);
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::SwitchDance, &getListener());
}

ZKABouncyDanceController::DanceTransformer const* ZKABouncyDanceController::find(Dances const& dances,
                                                                                 ZKStringToken const& name)
{
    auto const found = std::lower_bound(dances.begin(), dances.end(), name, byName);
    // The search yields the first entry not ordered before the name, which may be a different
    // dance, hence the equality test.
    return found != dances.end() && found->first == name ? &found->second : nullptr;
}

void ZKABouncyDanceController::processMessage(ZKUMessage const& message)
{
    if (auto const* named = dynamic_cast<ZKUStringTokenMessage const*>(&message))
    {
        switchDance(named->getValue());
    }
}

void ZKABouncyDanceController::switchDance(ZKStringToken const& name)
{
    auto found = std::lower_bound(mDances.begin(), mDances.end(), name, byName);
    if (found == mDances.end() || !(found->first == name))
    {
        // A dance at rest: the motion fades out.
        found = mDances.emplace(found, name, DanceTransformer());
    }
    // Set after the insertion, which may shift entries and move the table's storage; an index into
    // the updated table stays usable where an older iterator would not.
    mTarget = static_cast<unsigned long>(found - mDances.begin());
    // Copying the current motion lets a switch in the middle of a blend start from the mixture
    // reached so far, not from either of its ends.
    mFrom = mCurrent;
    mBlend = 0.0f;
}

// Each call during a blend moves it on by a frame, so an extra call in the same frame would
// shorten the blend.
ZKABouncyDanceController::DanceTransformer const& ZKABouncyDanceController::getCurrentDanceTransformer()
{
    if (mBlend < 1.0f)
    {
        mBlend += mTimekeeper.getFrameDeltaInSeconds();
    }
    // The last step of a blend may pass 1; the motion stops at the target rather than beyond it.
    mCurrent.setAsInterpolation(mFrom, mDances[mTarget].second, std::min(mBlend, 1.0f));
    return mCurrent;
}

void ZKABouncyDanceController::update()
{
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    // A frame without elapsed time leaves both the blend and the transform as they were.
    if (std::fabs(dt) <= kEpsilon || mpRenderTransform == nullptr || mEntity.getConst() == nullptr)
    {
        return;
    }
    getCurrentDanceTransformer();
    mCurrent.update(dt, *mpRenderTransform);
}
