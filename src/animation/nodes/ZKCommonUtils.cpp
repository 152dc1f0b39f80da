/*
 * Supplies graph nodes with pose queries, chain twisting, turn-rate control and event sending, as
 * static functions that keep no state between calls. The pose queries rest on getSkeleton and
 * boneModelSpace, which turn missing data into null or identity so that callers fall back to
 * neutral results. Twisting writes into the generator output's local pose, while the ribcage
 * queries read the character's pose unless the output is asked for. The turn-rate controller's
 * memory lives in variables the caller passes back on each update.
 */
#include "animation/nodes/ZKCommonUtils.h"

#include "animation/nodes/ZKNodeMath.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonUtils.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkError.h"

#include <cmath>
#include <string>

hkClass const* ZKCommonUtils::getInstanceClass(hkClass const* base, hkReferencedObject const* object)
{
    if (!object || !base || !base->hasVtable())
        return base;
    hkClass const* exact = hkBuiltinTypeRegistry::getInstance().getClassOfInstance(*object);
    return exact ? exact : base;
}

hkaSkeleton const* ZKCommonUtils::getSkeleton(hkbContext const& context)
{
    if (!context.m_character || !context.m_character->getSetup())
        return nullptr;
    return context.m_character->getSetup()->m_animationSkeleton;
}

hkInt16 ZKCommonUtils::findRibcageBone(hkaSkeleton const& skeleton)
{
    hkInt16 const ribcage = hkaSkeletonUtils::findBoneWithName(skeleton, "Ribcage");
    return ribcage >= 0 ? ribcage : hkaSkeletonUtils::findBoneWithName(skeleton, "Chest");
}

// Recurses to the root and multiplies the local transforms on the way back: with parents {-1, 0,
// 1}, bone 2 gives local0 * local1 * local2. The chain is recomputed on every call.
hkQsTransform ZKCommonUtils::boneModelSpace(hkaSkeleton const& skeleton, hkQsTransform const* poseLocal,
                                            int bone)
{
    hkQsTransform model;
    model.setIdentity();
    // Identity for an index out of range is relied on by applyTwist, which passes -1 for the
    // parent of a root bone.
    if (bone < 0 || bone >= skeleton.m_numBones)
        return model;
    int const parent = bone < skeleton.m_numParentIndices ? skeleton.m_parentIndices[bone] : -1;
    // A parent always comes before its child, so the walk ends.
    if (parent >= 0 && parent < bone)
        model.setMul(boneModelSpace(skeleton, poseLocal, parent), poseLocal[bone]);
    else
        model = poseLocal[bone];
    return model;
}

hkReal ZKCommonUtils::rootScale(hkbContext const& context)
{
    hkaSkeleton const* skeleton = getSkeleton(context);
    if (!skeleton || skeleton->m_numBones < 1 || !context.m_character->getPoseLocal())
        return 1.0f;
    hkReal const scale = context.m_character->getPoseLocal()[0].m_scale.x;
    // The comparison is false for NaN too, so that also becomes 1.
    return scale > 0.0f ? scale : 1.0f;
}

// Measured from the model-space origin to the ribcage with height left out: a ribcage at (0.3,
// 1.2, 0.4) gives 0.5.
hkReal ZKCommonUtils::lengthFromPelvisToRibcage(hkbContext const& context)
{
    hkaSkeleton const* skeleton = getSkeleton(context);
    hkInt16 const bone = skeleton ? findRibcageBone(*skeleton) : -1;
    // A bone that is not negative implies a skeleton and hence a character, so the test order
    // keeps the dereference valid.
    if (bone < 0 || !context.m_character->getPoseLocal())
        return 0.0f;
    hkVector4 const p = boneModelSpace(*skeleton, context.m_character->getPoseLocal(), bone).m_translation;
    return ZKNodeMath::length(ZKNodeMath::horizontal(p));
}

void ZKCommonUtils::modelFromRibcage(hkbContext const& context, hkbGeneratorOutput const* output,
                                     bool useOutput, hkQsTransform& ribcage, hkReal& scale)
{
    // The scale comes from the character's pose even when the ribcage is taken from the output.
    scale = rootScale(context);
    ribcage.setIdentity();
    hkaSkeleton const* skeleton = getSkeleton(context);
    hkInt16 const bone = skeleton ? findRibcageBone(*skeleton) : -1;
    if (bone < 0)
        return;
    // An output pose with fewer transforms than the skeleton has bones would be read past its end,
    // so the character's pose stands in for it.
    hkQsTransform const* pose = useOutput && output && output->getNumPoseLocal() >= skeleton->m_numBones
                                    ? output->getPoseLocal()
                                    : context.m_character->getPoseLocal();
    if (pose)
        ribcage = boneModelSpace(*skeleton, pose, bone);
}

bool ZKCommonUtils::dirAndDistToTargetFromRibcage(hkbContext const& context, hkVector4 const& targetWS,
                                                  hkVector4& dirMS, hkReal& dist)
{
    dirMS = {0.0f, 0.0f, 1.0f, 0.0f};
    dist = 0.0f;
    if (!context.m_character)
        return false;
    hkQsTransform const& worldFromModel = context.m_character->getWorldFromModel();
    hkVector4 target = targetWS;
    // The target is moved to the height of the character's origin before the inverse transform, so
    // its height does not affect the direction even when the character is tilted.
    target.y = worldFromModel.m_translation.y;
    hkVector4 targetMS;
    worldFromModel.setTransformedInversePos(targetMS, target);
    // The ribcage is taken to lie straight ahead on z. For an unrotated character at the origin
    // with a length of 0.5, target (3, 2, 4.5) leaves (3, 0, 4): distance 5, direction (0.6, 0,
    // 0.8).
    hkVector4 const dir = ZKNodeMath::horizontal(
        ZKNodeMath::sub(targetMS, {0.0f, 0.0f, lengthFromPelvisToRibcage(context), 0.0f}));
    hkReal const length = ZKNodeMath::length(dir);
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(length >= 0.001f))
        return false;
    dist = length;
    dirMS = ZKNodeMath::mul(dir, 1.0f / length);
    return true;
}

bool ZKCommonUtils::dirToTargetFromRibcage(hkbContext const& context, hkVector4 const& targetWS,
                                           hkVector4& dirMS)
{
    hkReal dist = 0.0f;
    return dirAndDistToTargetFromRibcage(context, targetWS, dirMS, dist);
}

// Zero steps returns the bone itself; walking past the root gives -1.
int ZKCommonUtils::ancestor(hkaSkeleton const& skeleton, int bone, int steps)
{
    for (; steps > 0 && bone >= 0; --steps)
        bone = bone < skeleton.m_numParentIndices ? skeleton.m_parentIndices[bone] : -1;
    return bone;
}

void ZKCommonUtils::applyTwist(hkbContext const& context, hkbGeneratorOutput& output, hkInt16 startBone,
                               hkInt16 endBone, hkReal angleDegrees, hkVector4 const& axis, int axisIndex)
{
    hkaSkeleton const* skeleton = getSkeleton(context);
    if (!skeleton || startBone < 0 || endBone < 0 || endBone >= skeleton->m_numBones ||
        output.getNumPoseLocal() < skeleton->m_numBones)
        return;
    // The chain is walked from its end up; it exists when the walk meets startBone.
    int count = 1;
    // The count includes both ends, so 30 degrees over a three-bone chain is 10 degrees each. The
    // checks up to here come before any write, so a refused call leaves the pose untouched.
    for (int bone = endBone; bone != startBone; ++count)
    {
        bone = ancestor(*skeleton, bone, 1);
        if (bone < 0)
            return;
    }
    hkQsTransform* pose = output.accessPoseLocal();
    hkReal const step = ZKNodeMath::kDegToRad * angleDegrees / static_cast<hkReal>(count);
    hkReal carry = 0.0f;
    // Holds the model-space rotation of the current bone's parent, starting above startBone.
    hkQuaternion acc = boneModelSpace(*skeleton, pose, ancestor(*skeleton, startBone, 1)).m_rotation;
    for (int i = 0; i < count; ++i)
    {
        int const bone = ancestor(*skeleton, endBone, count - 1 - i);
        // A local rotation is applied in the parent's frame, so the model-space axis is brought
        // into that frame before turning.
        hkVector4 const localAxis = ZKNodeMath::normalized(acc.rotateInverse(axis));
        hkQuaternion turn;
        turn.setAxisAngle(localAxis, step + carry);
        hkQuaternion const old = pose[bone].m_rotation;
        hkQuaternion turned;
        turned.setMul(turn, old);
        hkReal const carried = carry;
        carry = 0.0f;
        if (axisIndex >= 0 && axisIndex <= 2)
        {
            hkVector4 boneAxis{0.0f, 0.0f, 0.0f, 0.0f};
            (&boneAxis.x)[axisIndex] = 1.0f;
            hkQuaternion rest;
            hkReal twist = 0.0f;
            turned.decomposeRestAxis(boneAxis, rest, twist);
            // The twist tested is the bone's whole twist, including what its pose already had. A
            // refused bone keeps its old rotation and passes on its step plus what it received:
            // with steps of 10 degrees, two refusals leave the third bone to try 30.
            if (std::fabs(twist) > kAcceptableTwist && i + 1 < count)
            {
                turned = old;
                carry = carried + step;
            }
            else if (std::fabs(twist) > kAcceptableTwist)
            {
                hkQuaternion limited;
                // No bone is left to take the remainder, so the chain's total can end up below the
                // requested angle.
                limited.setAxisAngle(boneAxis, ZKNodeMath::clamp(twist, -kAcceptableTwist, kAcceptableTwist));
                turned.setMul(limited, rest);
            }
        }
        turned.normalize();
        pose[bone].m_rotation = turned;
        hkQuaternion next;
        // Children inherit this bone's new rotation, so the parent frame must include it before
        // the next axis conversion.
        next.setMul(acc, turned);
        acc = next;
    }
}

void ZKCommonUtils::smoothAngle(hkReal& angle, hkReal oldRate, hkReal newRate, hkReal dt,
                                hkReal signChangeWeight, hkReal sameSignWeight)
{
    // When the rate reverses, the two rates are blended: angle 10, rates -20 and 40, weight 0.25
    // and dt 0.1 give 9.5. Otherwise the old rate is unused and the step is scaled: weight 0.5
    // gives 12.
    if (newRate * oldRate < 0.0f)
        angle += (signChangeWeight * newRate + (1.0f - signChangeWeight) * oldRate) * dt;
    else
        angle = sameSignWeight * (angle + newRate * dt) + (1.0f - sameSignWeight) * angle;
}

hkReal ZKCommonUtils::calculateRateOfTurnUsingPIDController(hkReal error, hkReal dt, hkReal rate,
                                                            hkReal& prevErr, hkReal& cumI, hkReal kP,
                                                            hkReal kD, hkReal kI, hkReal integrationWindow,
                                                            hkReal maxDelta, hkReal maxRate)
{
    dt = std::max(dt, kMinDt);
    // The marker is matched exactly, so callers must reset with the constant itself. The first
    // derivative is then 0.
    if (prevErr == kNoPreviousError)
        prevErr = error;
    hkReal const derivative = (error - prevErr) / dt;
    prevErr = error;
    hkReal integral = 0.0f;
    // Dropping the sum outside the window keeps a large, lasting error from building up an
    // integral that would overshoot later.
    if (std::fabs(error) > integrationWindow)
        cumI = 0.0f;
    else
    {
        cumI += error * dt;
        integral = kI * cumI;
    }
    hkReal const u = kP * error + kD * derivative + integral;
    // The controller output acts as a change of rate per second. With error 10, kP 2, other gains
    // 0, dt 0.1 and maxDelta 15, the change of 2 is cut to 1.5.
    hkReal const change = ZKNodeMath::clamp(u * dt, -maxDelta * dt, maxDelta * dt);
    return ZKNodeMath::clamp(rate + change, -maxRate, maxRate);
}

bool ZKCommonUtils::sendEvent(hkbContext const& context, hkbEventQueue& queue, hkInt32 eventId)
{
    if (eventId == -1)
        return false;
    // With five events, ids 0 to 4 pass. Without a behaviour there is no table to check, and only
    // negative ids are refused.
    if (eventId < 0 || (context.m_behavior && eventId >= context.m_behavior->getData().getNumEvents()))
    {
        hkError::report(kBadEventReportId,
                        ("graph node event " + std::to_string(eventId) + " is not one of the graph's events").c_str());
        return false;
    }
    return queue.enqueue(eventId);
}

bool ZKCommonUtils::isBoneInPose(hkaSkeleton const* skeleton, int numPoseLocal, int bone)
{
    // Both limits are needed because a pose may hold fewer transforms than the skeleton has bones.
    return skeleton && bone >= 0 && bone < skeleton->m_numBones && bone < numPoseLocal;
}
