/*
 * Runs a docking as a state machine held in m_dynamicDockingMode. modify does the work of a frame:
 * it measures the root motion, begins a docking when the on flag is set, advances along the path
 * in m_spline, then twists the spine and rewrites world-from-model. updateWithQueue stores the
 * timestep modify works with, and turns an arrival that modify found into an event at the next
 * update. m_twistAngle links the steps: getWorldFromModelRB estimates it from the poses, following
 * the path replaces it, and the warp reads it last.
 */
#include "animation/nodes/ZKDynamicDockingModifier.h"

#include "animation/nodes/ZKBSplineUtils.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "hkbase/hkMonitorStream.h"

#include <algorithm>
#include <cmath>

ZKDynamicDockingModifier::~ZKDynamicDockingModifier()
{
    // Gives back the reference that came with the new in ensureSpline; the pointer stays null
    // until an activation or a curve needs it.
    if (m_spline)
        m_spline->removeReference();
}

ZKDynamicDockingModifier* ZKDynamicDockingModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKDynamicDockingModifier();
    // The reflection class drives the copy, so a setting missing from its member table would keep
    // its default in the clone.
    ZKNodeReflection::copySettings(*this, *copy, ZKDynamicDockingModifierClass);
    return copy;
}

bool ZKDynamicDockingModifier::isValid(char const*& errorString) const
{
    // Cleared first, because a null string is what marks success. The first failing test wins: the
    // default of -1 is refused and so is 0, and indices 5 and 5 fail the third test just as 6 and
    // 5 do.
    errorString = nullptr;
    if (m_startBoneIndex <= 0)
        errorString = "You need to set the start bone index, e.g., to Spine 1";
    else if (m_endBoneIndex <= 0)
        errorString = "You need to set the end bone index, e.g., to Neck 1";
    else if (m_startBoneIndex >= m_endBoneIndex)
        errorString = "You need to flip the start and end bone indices";
    return errorString == nullptr;
}

void ZKDynamicDockingModifier::ensureSpline()
{
    // Called by activate and by generateCurve, since a curve can be laid on a node that has not
    // been activated. An existing spline is kept along with its curve and progress.
    if (!m_spline)
        m_spline = new ZKBSplineUtils();
}

void ZKDynamicDockingModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_angle = 0.0f;
    m_degreesPerSecond = 0.0f;
    m_linearSpeed = 0.0f;
    m_emergencyEventSent = false;
    // m_dynamicDockingOn is not reset with the rest, so a request made before activation starts a
    // docking at the next modify.
    m_dynamicDockingMode = DD_MODE_OFF;
    ensureSpline();
    m_spline->m_ownerActive = true;
}

void ZKDynamicDockingModifier::deactivate(hkbContext const& context)
{
    static_cast<void>(context);
    // Ending the docking also clears the on flag, so a route cut short here does not start again
    // at the next activation.
    if (isDynamicDockingActive())
        endDynamicDocking();
    if (m_spline)
        m_spline->m_ownerActive = false;
}

void ZKDynamicDockingModifier::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    // -1 means that no event is assigned, and the first test keeps an event with that id from
    // matching. Only the flag is raised here, because laying the curve needs the output pose that
    // modify receives.
    if (m_DynamicDockingReservedEvent1 != -1 && event.getId() == m_DynamicDockingReservedEvent1)
        m_dynamicDockingOn = true;
}

void ZKDynamicDockingModifier::updateWithQueue(hkbContext const& context, hkReal timestep,
                                               hkbEventQueue& queue)
{
    // In the blend the arrival is announced before the end of the path, and the flag keeps it from
    // being sent at each update.
    if (m_dynamicDockingMode == DD_MODE_ON_ROUTE_IN_BLEND && !m_sentArrivedAtStartOfBlend)
    {
        ZKCommonUtils::sendEvent(context, queue, m_dynamicDockingArrivedEvent);
        m_sentArrivedAtStartOfBlend = true;
    }
    else if (m_dynamicDockingMode == DD_MODE_ARRIVED)
    {
        // This has to come before the mode is set below, since it writes DD_MODE_OFF itself.
        // DD_MODE_JUST_ARRIVED then keeps the next modify from beginning a docking at once, even
        // if a new request has come in.
        endDynamicDocking();
        ZKCommonUtils::sendEvent(context, queue, m_dynamicDockingArrivedEvent);
        m_dynamicDockingMode = DD_MODE_JUST_ARRIVED;
    }
    else if (m_dynamicDockingMode == DD_MODE_ARRIVED_AFTER_BLEND)
        endDynamicDocking();
    // modify is given no timestep, so it uses the one kept here.
    m_dt = timestep;
}

void ZKDynamicDockingModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // getSpeed and the steps after it read through this pointer without testing it again.
    if (!context.m_character)
        return;
    // getSpeed returns a distance, so it is divided by the timestep here: 0.05 in 0.02 s gives
    // 2.5. followCurve multiplies by m_dt again to get the 0.05 back. A zero timestep gives speed
    // 0 rather than a division by zero.
    m_linearSpeed = m_dt > 0.0f ? getSpeed(context, output) / m_dt : 0.0f;
    // Beginning only from DD_MODE_OFF keeps a flag that stays set along the route from laying the
    // curve anew each frame.
    if (m_dynamicDockingMode == DD_MODE_OFF && m_dynamicDockingOn)
    {
        hkQsTransform start;
        hkReal const length = getReferenceLength(context, output);
        getWorldFromModelRB(context, output, start);
        beginDynamicDocking(context, start, length);
    }
    // Clearing the flag midway cancels the docking.
    if (isDynamicDockingActive() && !m_dynamicDockingOn)
        endDynamicDocking();
    // The mode is still DD_MODE_JUST_ARRIVED here only if the flag was raised again after the
    // arrival; otherwise the test above has already ended it. The new docking begins at the next
    // modify.
    if (m_dynamicDockingMode == DD_MODE_JUST_ARRIVED)
        m_dynamicDockingMode = DD_MODE_OFF;
    if (!isDynamicDockingActive())
        return;
    hkMonitorTimer const timer("TtZK Dynamic Docking");
    m_angle = 0.0f;
    hkReal const length = getReferenceLength(context, output);
    hkQsTransform unused;
    // Called for its side effect, a fresh m_twistAngle. simpleInterpolation is handed that value,
    // while on a curve it is replaced by the angle between the hips and the ribcage.
    getWorldFromModelRB(context, output, unused);
    hkVector4 point;
    hkVector4 tangent;
    // A docking that ended here gives no point to twist toward or warp onto.
    if (!doDynamicDocking(context, point, tangent, length))
        return;
    // The twist goes first, because the warp then reads the ribcage's position from the output
    // pose.
    ZKCommonUtils::applyTwist(context, output, m_startBoneIndex, m_endBoneIndex, m_twistAngle,
                              {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    warpCharacterToSpline(context, point, ZKNodeMath::normalized(tangent), output);
}

hkReal ZKDynamicDockingModifier::getTurnDiameter(hkReal scale) const
{
    // The scale can only shrink the turn: with a diameter of 2, scale 0.5 gives 1, while scale 1.5
    // still gives 2.
    return std::min(scale * m_dynamicDockingTurnDiameter, m_dynamicDockingTurnDiameter);
}

void ZKDynamicDockingModifier::generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& entryPos,
                                             hkVector4 const& entryTangent, hkVector4 const& exitPos,
                                             hkVector4 const& exitDir, hkReal scale, hkReal entryTurnBias)
{
    ensureSpline();
    // Needed before the shortening below, which moves the exit back along this direction.
    m_dynamicDockingExitTangentWS = ZKNodeMath::normalized(ZKNodeMath::horizontal(exitDir));
    m_dynamicDockingEntryWS = entryPos;
    m_dynamicDockingEntryTangentWS = entryTangent;
    m_dynamicDockingExitWS = exitPos;
    m_dynamicDockingExitWS.y = entryPos.y;
    // With 3.5 for the clip and scale 1 the curve ends 0.2 * 1 * 3.5 = 0.7 early, so an exit at z
    // = 10 facing +Z moves to z = 9.3.
    if (m_dockingBlendEnable)
        m_dynamicDockingExitWS = ZKNodeMath::sub(
            m_dynamicDockingExitWS, ZKNodeMath::mul(m_dynamicDockingExitTangentWS,
                                                    kBlendShortening * scale * m_clipDistPerSecForBlend));
    m_spline->generateCurve(worldFromModel, m_dynamicDockingEntryWS, m_dynamicDockingEntryTangentWS,
                            entryTurnBias, m_dynamicDockingExitWS, m_dynamicDockingExitTangentWS,
                            m_exitTurnBias, getTurnDiameter(scale));
}

int ZKDynamicDockingModifier::getNumControlPoints() const
{
    return m_spline ? m_spline->getNumControlPoints() : 0;
}

bool ZKDynamicDockingModifier::getControlPoint(int index, hkVector4& out) const
{
    // The count is 0 without a spline, so this test also guards the call through m_spline below.
    if (index < 0 || index >= getNumControlPoints())
        return false;
    m_spline->getControlPoint(index, out);
    return true;
}

bool ZKDynamicDockingModifier::isUsingInterpolate() const
{
    // Also false without a spline, so false alone does not prove that there is a curve.
    return m_spline && !m_spline->m_splineInUse;
}

bool ZKDynamicDockingModifier::isActive() const
{
    return m_spline && m_spline->m_ownerActive;
}

void ZKDynamicDockingModifier::computeEntryTangent(hkQsTransform const& worldFromModel, hkVector4& out)
{
    // +Z is the model's forward axis. Its vertical part is dropped before normalising, so a
    // leaning character still gets a level tangent of unit length.
    out = ZKNodeMath::normalized(
        ZKNodeMath::horizontal(worldFromModel.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f})));
}

void ZKDynamicDockingModifier::beginDynamicDocking(hkbContext const& context, hkQsTransform const& start,
                                                   hkReal referenceLength)
{
    static_cast<void>(referenceLength);
    m_dynamicDockingMode = DD_MODE_ON_ROUTE;
    hkReal const scale = ZKCommonUtils::rootScale(context);
    computeEntryTangent(start, m_dynamicDockingEntryTangentWS);
    hkVector4 const entryTangent = m_dynamicDockingEntryTangentWS;
    // Creates the spline if there is none, which is why the progress below is written without a
    // null test.
    generateCurve(start, start.m_translation, entryTangent, m_dynamicDockingTargetWS,
                  m_dynamicDockingTargetDirWS, scale, m_entryTurnBias);
    m_tToBeginBlend = 1.0f;
    m_t = 0.0f;
    // Slot 0 sums the distance covered on the curve and slot 1 holds the hips' parameter on it.
    // Both restart with m_t; otherwise the hips would be placed by the previous docking's
    // distance.
    m_spline->m_ownerProgress[0] = 0.0f;
    m_spline->m_ownerProgress[1] = 0.0f;
}

void ZKDynamicDockingModifier::endDynamicDocking()
{
    m_dynamicDockingMode = DD_MODE_OFF;
    // Left set, the flag would make the next modify begin again from DD_MODE_OFF.
    m_dynamicDockingOn = false;
    m_degreesPerSecond = 0.0f;
    m_twistAngle = 0.0f;
}

bool ZKDynamicDockingModifier::doDynamicDocking(hkbContext const& context, hkVector4& pointOut,
                                                hkVector4& tangentOut, hkReal referenceLength)
{
    switch (m_dynamicDockingMode)
    {
    case DD_MODE_OFF:
        return false;
    case DD_MODE_ARRIVED:
    case DD_MODE_ARRIVED_AFTER_BLEND:
        m_dynamicDockingMode = DD_MODE_OFF;
        m_degreesPerSecond = 0.0f;
        return false;
    default:
        // The mode was tested before this call, so the frame that reaches the end still returns a
        // point and the character is placed on it. Without a spline the outputs are not written,
        // hence the null test in the result.
        followCurve(context, pointOut, tangentOut, referenceLength);
        return m_spline != nullptr;
    }
}

void ZKDynamicDockingModifier::followCurve(hkbContext const& context, hkVector4& pointOut,
                                           hkVector4& tangentOut, hkReal referenceLength)
{
    if (!m_spline)
        return;
    bool const curve = m_spline->m_splineInUse;
    if (curve)
    {
        hkReal travelled = 0.0f;
        // The parameter does not grow evenly with distance, so the spline is asked how far this
        // frame's distance carries it. The sum takes the length reported back, not the length
        // requested.
        m_t = m_spline->estimateT(m_t, kStep, m_linearSpeed * m_dt, pointOut, tangentOut, travelled);
        m_spline->m_ownerProgress[0] += travelled;
    }
    else
        m_t = m_spline->simpleInterpolation(m_dt, pointOut, tangentOut, m_twistAngle);
    // Past 0.99 the route counts as finished and snaps to 1: 0.992 arrives now, 0.985 needs
    // another frame. A route in its blend gets a mode of its own, for which updateWithQueue sends
    // no event.
    if (m_t > kArrived)
    {
        m_dynamicDockingMode =
            m_dynamicDockingMode == DD_MODE_ON_ROUTE_IN_BLEND ? DD_MODE_ARRIVED_AFTER_BLEND : DD_MODE_ARRIVED;
        m_t = 1.0f;
    }
    bool const atEnd = std::fabs(m_t - 1.0f) < 1e-5f;
    if (curve)
    {
        // Evaluated again, because the snap may have moved m_t beyond the point that estimateT
        // gave.
        m_spline->computePtOnPath(m_t, pointOut, tangentOut);
        tangentOut = ZKNodeMath::normalized(tangentOut);
        if (!atEnd)
        {
            computeTwistAngleFromSpline(context, tangentOut, referenceLength);
            return;
        }
    }
    if (atEnd)
        m_twistAngle = m_degreesPerSecond = 0.0f;
}

void ZKDynamicDockingModifier::computeTwistAngleFromSpline(hkbContext const& context,
                                                           hkVector4 const& tangent, hkReal referenceLength)
{
    hkReal const travelled = m_spline->m_ownerProgress[0];
    // A reference, so the new parameter stays in the spline for the next frame.
    hkReal& pelvisT = m_spline->m_ownerProgress[1];
    hkVector4 point;
    hkVector4 pelvisTangent;
    // The hips trail the ribcage by the reference length. Until the ribcage has covered that much,
    // they have not reached the curve and are held at parameter 0.
    if (travelled < referenceLength)
    {
        m_spline->computePtOnPath(0.0f, point, pelvisTangent);
        pelvisT = 0.0f;
    }
    else
    {
        hkReal distance = m_linearSpeed * m_dt;
        // On the frame the hips reach the curve they move only by the excess: with a reference
        // length of 0.3, 0.32 travelled and a step of 0.05, they advance 0.02. Later frames use
        // the full step, which keeps the gap.
        if (std::fabs(pelvisT) < 1e-5f)
            distance = std::min(travelled - referenceLength, distance);
        hkReal covered = 0.0f;
        pelvisT = m_spline->estimateT(pelvisT, kStep, distance, point, pelvisTangent, covered);
    }
    pelvisTangent = ZKNodeMath::normalized(pelvisTangent);
    // While the hips are at the start, the curve's tangent gives way to a mix of 0.1 entry tangent
    // and 0.9 of the character's present facing.
    if (std::fabs(pelvisT) < 1e-5f)
        smoothPelvisTangent(context, m_dynamicDockingEntryTangentWS, kEntryWeight, pelvisTangent);
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkReal const twist = ZKNodeMath::kRadToDeg *
                         ZKNodeMath::safeAcos(ZKNodeMath::dot(pelvisTangent, tangent)) *
                         ZKLocomotionUtils::doSign(pelvisTangent, tangent, up);
    // Holds the unclamped angle in degrees, while the twist that is applied is limited: 160 is
    // stored here as 160 and below as 140.
    m_degreesPerSecond = twist;
    m_twistAngle = ZKNodeMath::clamp(twist, -kMaxTwistDegrees, kMaxTwistDegrees);
}

void ZKDynamicDockingModifier::smoothPelvisTangent(hkbContext const& context, hkVector4 const& entryTangent,
                                                   hkReal weight, hkVector4& out) const
{
    hkVector4 const forward =
        context.m_character->getWorldFromModel().m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
    // Normalised after mixing, since a weighted mean of two unit vectors is shorter than 1 unless
    // they agree.
    out = ZKNodeMath::normalized(ZKNodeMath::horizontal(
        ZKNodeMath::add(ZKNodeMath::mul(entryTangent, weight), ZKNodeMath::mul(forward, 1.0f - weight))));
}

bool ZKDynamicDockingModifier::hasRibcage(hkbContext const& context, int numPoseLocal) const
{
    // ribcageModelSpace dereferences the skeleton once this returns true, so true has to imply
    // that there is one.
    return ZKCommonUtils::isBoneInPose(ZKCommonUtils::getSkeleton(context), numPoseLocal, m_ribcageIndex);
}

hkQsTransform ZKDynamicDockingModifier::ribcageModelSpace(hkbContext const& context,
                                                          hkQsTransform const* poseLocal,
                                                          int numPoseLocal) const
{
    hkQsTransform model;
    model.setIdentity();
    if (poseLocal && hasRibcage(context, numPoseLocal))
        model =
            ZKCommonUtils::boneModelSpace(*ZKCommonUtils::getSkeleton(context), poseLocal, m_ribcageIndex);
    return model;
}

hkReal ZKDynamicDockingModifier::getReferenceLength(hkbContext const& context,
                                                    hkbGeneratorOutput const& output) const
{
    if (!hasRibcage(context, output.getNumPoseLocal()))
        return 0.0f;
    hkVector4 const ribcage =
        ribcageModelSpace(context, output.getPoseLocal(), output.getNumPoseLocal()).m_translation;
    hkQsTransform const* pose = context.m_character->getPoseLocal();
    // A missing pose or a scale that is not positive counts as 1, so it cannot turn the length
    // into zero or a negative.
    hkReal const scaleY = pose && pose[0].m_scale.y > 0.0f ? pose[0].m_scale.y : 1.0f;
    return ZKNodeMath::length(ZKNodeMath::horizontal(ribcage)) * scaleY;
}

hkReal ZKDynamicDockingModifier::estimateInitialTwistAngle(hkbContext const& context,
                                                           hkbGeneratorOutput const& output) const
{
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    int const bones = skeleton ? skeleton->m_numBones : 0;
    // The angle compares two poses, so the bone must be in both. The output brings its own bone
    // count; the character's pose is taken to have the skeleton's.
    if (!hasRibcage(context, output.getNumPoseLocal()) || !hasRibcage(context, bones))
        return 0.0f;
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 const a = ribcageModelSpace(context, context.m_character->getPoseLocal(), bones)
                            .m_rotation.rotateInverse(forward);
    hkVector4 const b = ribcageModelSpace(context, output.getPoseLocal(), output.getNumPoseLocal())
                            .m_rotation.rotateInverse(forward);
    hkReal const angle = ZKNodeMath::kRadToDeg * ZKNodeMath::safeAcos(ZKNodeMath::dot(a, b));
    hkVector4 const c = ZKNodeMath::cross(a, b);
    // acos gives no sign, so it comes from the cross product's component of largest magnitude:
    // (0.1, -0.5, 0.2) picks -0.5 and makes the angle negative.
    hkReal largest = c.x;
    if (std::fabs(c.y) > std::fabs(largest))
        largest = c.y;
    if (std::fabs(c.z) > std::fabs(largest))
        largest = c.z;
    return largest < 0.0f ? -angle : angle;
}

void ZKDynamicDockingModifier::getWorldFromModelRB(hkbContext const& context,
                                                   hkbGeneratorOutput const& output, hkQsTransform& out)
{
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    hkQsTransform const m =
        ribcageModelSpace(context, context.m_character->getPoseLocal(), skeleton ? skeleton->m_numBones : 0);
    m_twistAngle = estimateInitialTwistAngle(context, output);
    hkQuaternion q;
    q.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, m_twistAngle * ZKNodeMath::kDegToRad);
    hkQsTransform const& world = output.getWorldFromModel();
    out.m_translation = ZKNodeMath::add(world.m_translation,
                                        world.m_rotation.rotate(ZKNodeMath::horizontal(m.m_translation)));
    out.m_rotation.setMul(world.m_rotation, q);
    out.m_scale = {world.m_scale.x * m.m_scale.x, world.m_scale.y * m.m_scale.y,
                   world.m_scale.z * m.m_scale.z, 0.0f};
}

void ZKDynamicDockingModifier::warpCharacterToSpline(hkbContext const& context, hkVector4 const& point,
                                                     hkVector4 const& tangent,
                                                     hkbGeneratorOutput& output) const
{
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    hkQsTransform& world = output.getWorldFromModel();
    hkQsTransform r;
    r.setIdentity();
    if (hasRibcage(context, output.getNumPoseLocal()))
    {
        r = ribcageModelSpace(context, output.getPoseLocal(), output.getNumPoseLocal());
        // The bone's own rotation is replaced by the plain yaw of the twist; otherwise its lean
        // would tip the whole character through the inverse below.
        r.m_rotation.setAxisAngle(up, m_twistAngle * ZKNodeMath::kDegToRad);
        r.m_translation =
            ZKNodeMath::mul(ZKNodeMath::horizontal(r.m_translation), ZKCommonUtils::rootScale(context));
    }
    hkQsTransform t;
    t.setIdentity();
    t.m_translation = {point.x, world.m_translation.y, point.z, 0.0f};
    t.m_rotation.setAxisAngle(up, ZKLocomotionUtils::doSign(forward, tangent, up) *
                                      ZKNodeMath::safeAcos(ZKNodeMath::dot(forward, tangent)));
    hkQsTransform w;
    // t is where the ribcage should be and r its offset from the root, so this gives the root that
    // puts the ribcage on the path. With the ribcage 0.3 ahead, no twist and a point at z = 5
    // facing +Z, the root lands at z = 4.7.
    w.setMulMulInverse(t, r);
    hkVector4 const u = world.m_rotation.rotateInverse(up);
    hkReal tilt = ZKNodeMath::safeAcos(ZKNodeMath::dot(u, up));
    // Recovers the lean that the new heading would lose. A pitch of +10 degrees about X gives u.z
    // of about -0.17 and keeps +10; a pitch of -10 gives +0.17 and flips the sign.
    if (u.z > 0.0f)
        tilt = -tilt;
    hkQuaternion pitch;
    pitch.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f}, tilt);
    hkQuaternion const heading = w.m_rotation;
    world.m_rotation.setMul(heading, pitch);
    hkQsTransform const& placement = context.m_character->getWorldFromModel();
    hkQuaternion inverse;
    inverse.setInverse(world.m_rotation);
    hkQuaternion rot;
    // Turns the step from the new orientation back into the character's present one, so it must
    // follow the rotation update above. With the character at identity and a new heading of +90
    // degrees, a step of (1, 0, 0) becomes (0, 0, 1). With equal orientations the step is
    // unchanged.
    rot.setMul(placement.m_rotation, inverse);
    hkVector4 p = ZKNodeMath::add(rot.rotate(ZKNodeMath::sub(w.m_translation, placement.m_translation)),
                                  placement.m_translation);
    // The path steers only x and z; the height stays that of the root motion.
    p.y = world.m_translation.y;
    world.m_translation = p;
    world.blendNormalize(1.0f);
}

hkReal ZKDynamicDockingModifier::getSpeed(hkbContext const& context, hkbGeneratorOutput const& output)
{
    hkVector4 const moved = ZKNodeMath::sub(output.getWorldFromModel().m_translation,
                                            context.m_character->getWorldFromModel().m_translation);
    return ZKNodeMath::length(moved) * ZKCommonUtils::rootScale(context);
}
