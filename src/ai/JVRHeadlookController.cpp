/*
 * Turns an animal's head toward the target held in its head-look record, by writing variables of
 * its behaviour graph. Bus messages change the state between updates: they switch head-look on or
 * off and drop targets that go away. Each update picks the main target or else the ambient one,
 * smooths the point to look at, and then either hands that point to the graph or works out pan and
 * tilt with the twist. Smoothing and reporting depend on comparing the target with the previous
 * one, so the previous one is replaced only after both have run.
 */
#include "ai/JVRHeadlookController.h"

#include "ai/JVRAIReport.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/behaviour/ZKHavokHeadLookTwist.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKHeadlookInfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <cmath>

namespace
{
// The graph's names, made once: head-look writes them every frame.
struct JVRHeadlookNames
{
    ZKStringToken headlookSwitch{"HeadlookSwitch"};
    ZKStringToken earPanBlend{"EarPanBlend"};
    ZKStringToken earPanBlendOutput{"EarPanBlendOutput"};
    ZKStringToken targetX{"TargetHeadlookX"};
    ZKStringToken targetY{"TargetHeadlookY"};
    ZKStringToken targetZ{"TargetHeadlookZ"};
    ZKStringToken headPan{"HeadPan"};
    ZKStringToken headTilt{"HeadTilt"};
    ZKStringToken direction{"CurrentHeadlookDirection"};
    ZKStringToken laserPointer{"LaserPointer"};
    ZKStringToken brush{"Brush"};
};

JVRHeadlookNames const& jvrHeadlookNames()
{
    // A function-local static is built on the first call, so none of these tokens is made during
    // static initialisation.
    static JVRHeadlookNames const names;
    return names;
}
} // namespace

JVRHeadlookController::JVRHeadlookController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                             ZKURefCountedPtr<IZKHeadlookInfo> record,
                                             ZKURefCountedPtr<IZKBehaviorComponent> graph, IZKUTimekeeper const& time,
                                             ZKHavokHeadLookTwist* twist, ISALReportWriter* reports)
    : ZKController(bus, id), mEntity(entity), mRecord(std::move(record)), mGraph(std::move(graph)), mTime(time),
      mpReports(reports), mTwist(twist)
{
    // The first three messages are broadcast and may concern any entity, so the handler compares
    // them with the record; the last two are addressed to this animal alone.
    bus.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, &getListener());
    bus.subscribeToMessage(ZKUMsg::PointerDeactivated, &getListener());
    bus.subscribeToMessage(ZKUMsg::BrushLeavingWorld, &getListener());
    bus.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::HeadlookDisable, &getListener());
    bus.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::HeadlookEnable, &getListener());
}

JVRHeadlookController::~JVRHeadlookController() = default;

void JVRHeadlookController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::PointerDeactivated)
    {
        // The pointer may be the main or the ambient target, so both are checked; the brush is
        // cleared as main target only.
        clearHeadlookTarget(jvrHeadlookNames().laserPointer);
        clearAmbientHeadlookTarget(jvrHeadlookNames().laserPointer);
    }
    else if (type == ZKUMsg::BrushLeavingWorld)
    {
        clearHeadlookTarget(jvrHeadlookNames().brush);
    }
    else if (type == ZKAMsg::EntityRemovedFromWorld)
    {
        auto const* const removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
        // Null when the message is of another class or the handle no longer finds its entity; the
        // record then stays as it is.
        IZKEntity const* const gone = removed != nullptr ? removed->getEntity().getConst() : nullptr;
        if (gone == nullptr || !mRecord)
        {
            return;
        }
        if (mRecord->getTarget() == gone)
        {
            mRecord->setTarget(ZKEntityHandle());
        }
        if (mRecord->getAmbientTarget() == gone)
        {
            mRecord->setAmbientTarget(nullptr);
        }
    }
    else if (type == ZKAMsg::HeadlookEnable)
    {
        mEnabled = true;
    }
    else if (type == ZKAMsg::HeadlookDisable)
    {
        mEnabled = false;
    }
}

void JVRHeadlookController::clearHeadlookTarget(ZKStringToken const& name)
{
    // The name is compared so that a target other than the one going away is kept.
    if (mRecord && mRecord->getTarget() != nullptr && mRecord->getTarget()->getName() == name)
    {
        mRecord->setTarget(ZKEntityHandle());
    }
}

void JVRHeadlookController::clearAmbientHeadlookTarget(ZKStringToken const& name)
{
    if (mRecord && mRecord->getAmbientTarget() != nullptr && mRecord->getAmbientTarget()->getName() == name)
    {
        mRecord->setAmbientTarget(nullptr);
    }
}

IZKEntity const* JVRHeadlookController::getCurrentTarget(bool& isAmbient) const
{
    isAmbient = false;
    if (!mRecord)
    {
        return nullptr;
    }
    // The main target wins; the ambient one counts only while there is no main target.
    if (mRecord->getTarget() != nullptr)
    {
        return mRecord->getTarget();
    }
    isAmbient = mRecord->getAmbientTarget() != nullptr;
    return mRecord->getAmbientTarget();
}

float JVRHeadlookController::modeSpeedFactor(eLookAtModeType mode)
{
    // The head turns at full speed after a moving target, at 0.9 back to rest and at 0.8 toward a
    // still one.
    return mode == kMovingTarget ? 1.0f : mode == kNoTarget ? 0.9f : 0.8f;
}

int JVRHeadlookController::directionOf(float pan)
{
    // The limits differ at the edges: a pan of exactly -kDirectionThreshold gives -1, while
    // exactly +kDirectionThreshold gives 0.
    return pan <= -kDirectionThreshold ? -1 : pan > kDirectionThreshold ? 1 : 0;
}

void JVRHeadlookController::update()
{
    JVRHeadlookNames const& names = jvrHeadlookNames();
    bool ambient = false;
    IZKEntity const* const target = getCurrentTarget(ambient);
    float earPan = kEarPanNeutral;
    // False when the graph does not provide the variable; the ear blend is then not written at
    // all.
    bool const hasEarPan = mGraph && mGraph->getVariableValue(names.earPanBlendOutput, earPan);
    if (mGraph)
    {
        // Written before the early return below, so that a disabled head-look still turns the
        // switch off and puts the ears back to neutral.
        mGraph->setVariableValueBool(names.headlookSwitch, mEnabled);
        if (hasEarPan)
        {
            mGraph->setVariableValue(names.earPanBlend, mEnabled && target != nullptr ? earPan : kEarPanNeutral);
        }
    }
    // The previous target and the smoothed point stay as they are while disabled, so enabling
    // again on the same target carries on from them instead of starting over.
    if (!mEnabled)
    {
        return;
    }
    mTargetChanged = target != mPreviousTarget.get();
    if (mTargetChanged)
    {
        reportTarget(target);
    }
    IZKEntity const* const self = mEntity.getConst();
    if (target != nullptr && self != nullptr)
    {
        trackTarget(*self, *target);
    }
    else
    {
        mMode = kNoTarget;
    }
    // Also runs without a target, since the twist needs these frames to bring the head back to
    // rest.
    if (self != nullptr)
    {
        doHeadLook(*self);
    }
    mPreviousTarget = target;
    if (mRecord)
    {
        mRecord->update();
    }
}

void JVRHeadlookController::trackTarget(IZKEntity const& self, IZKEntity const& target)
{
    ZKUTransform const& world = self.getWorldTransform();
    ZKUVector3 point = target.getWorldTranslation();
    auto const* const targetGraph =
        target.getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    // A target with a behaviour graph is looked at in the head; others are looked at where their
    // origin lies.
    if (targetGraph != nullptr && *targetGraph)
    {
        point = (*targetGraph)->getHeadBoneTransform().getTranslation();
    }
    float scale = self.getFloat(kEntityScaleToken, 1.0f);
    // A scale of 0 would send the point to infinity.
    if (!(std::fabs(scale) > kEpsilon) || !std::isfinite(scale))
    {
        scale = 1.0f;
    }
    ZKUTransform inverse = world;
    inverse.invert();
    // Divides the point by the animal's scale in its own space: at scale 2, a local point (0, 0,
    // 4) becomes (0, 0, 2) before it goes back to world space.
    point = world.transformPosition(inverse.transformPosition(point) * (1.0f / scale));
    float const distance = (point - world.getTranslation()).length();
    // The first measurement has nothing to compare with and counts as no change.
    float const change = mPreviousDistance == kNoPreviousDistance ? 0.0f : distance - mPreviousDistance;
    mPreviousDistance = distance;
    // Only the distance is compared, so a target circling at a constant distance counts as still
    // unless the record reports a change.
    bool const moving = std::fabs(change) > kEpsilon || (mRecord && mRecord->getTargetChanged());
    smoothLookAtPoint(point, 1.0f / kSmoothOverFrames);
    mMode = moving ? kMovingTarget : kStillTarget;
}

// Smooths the point twice, once for its level and once for the remaining gap, and adds the two to
// make up for the lag. With k at 0.5, level and trend at 0 and a point at 10, the level becomes 5,
// the trend 2.5 and the result 7.5.
void JVRHeadlookController::smoothLookAtPoint(ZKUVector3 const& point, float k)
{
    // Starting on the new point with no trend makes the result equal to it at once, instead of
    // sweeping over from the old target.
    if (mTargetChanged)
    {
        mLevel = point;
        mTrend = ZKUVector3();
    }
    mLevel = point * k + mLevel * (1.0f - k);
    // Uses the level just updated above, so these two lines must keep their order.
    mTrend = (point - mLevel) * k + mTrend * (1.0f - k);
    mSmoothed = mLevel + mTrend;
}

void JVRHeadlookController::doHeadLook(IZKEntity const& self)
{
    if (!mGraph)
    {
        return;
    }
    JVRHeadlookNames const& names = jvrHeadlookNames();
    // Without the property, or without a twist, the graph gets the world-space point and turns the
    // head itself.
    if (self.getBool(kDelegateHeadlookToHavokToken, true) || !mTwist)
    {
        mGraph->setVariableValue(names.targetX, mSmoothed.x);
        mGraph->setVariableValue(names.targetY, mSmoothed.y);
        mGraph->setVariableValue(names.targetZ, mSmoothed.z);
        return;
    }
    // A frame's share of the speed: without a record there is no target, so a frame of 0.02 s
    // gives 6 * 0.02 * 0.9 = 0.108.
    float const speed =
        (mRecord ? mRecord->getBaseSpeed() : 6.0f) * mTime.getFrameDeltaInSeconds() * modeSpeedFactor(mMode);
    turnHead(self.getWorldTransform(), speed, mMode == kNoTarget);
    mGraph->setVariableValueInt(names.direction, directionOf(mPanTilt.x));
    mGraph->setVariableValue(names.headPan, mPanTilt.x);
    mGraph->setVariableValue(names.headTilt, mPanTilt.y);
    // The next frame's turn is added to this value in turnHead, so it must be stored after each
    // turn.
    mPreviousPanTilt = mPanTilt;
}

void JVRHeadlookController::turnHead(ZKUTransform const& world, float speed, bool returnToRest)
{
    ZKUVector2 twist = mPanTilt;
    mTwist->calculateTwist(world, mSmoothed, twist, speed, returnToRest, mTime, kMaxAngAccel, kSlerpRate);
    float angles[2] = {twist.x + mPreviousPanTilt.x, twist.y + mPreviousPanTilt.y};
    // The limits apply to the sum, not to this frame's step alone, so the stored pan and tilt are
    // the clamped ones.
    mTwist->clampTwist(angles);
    mPanTilt = ZKUVector2(angles[0], angles[1]);
}

// Called only when the target changes, which keeps the report to one line for each change,
// including the change to no target.
void JVRHeadlookController::reportTarget(IZKEntity const* target) const
{
    ZKString line;
    line.printf("head-look at %s", target != nullptr ? target->getName().getStr().c_str() : "nothing");
    jvrReportAI(mpReports, mEntity, line.c_str());
}
