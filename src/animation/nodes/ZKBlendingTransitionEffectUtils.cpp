/*
 * Builds one frame of a transition from the children's outputs. The pose being left is copied into
 * the output and the entered one is blended over it in place; after that the world-from-model is
 * either replaced or corrected, first in heading and then in position. Both corrections edit the
 * output's world-from-model directly and use the same weight as the pose blend.
 */
#include "animation/nodes/ZKBlendingTransitionEffectUtils.h"

#include "animation/nodes/ZKBlendingTransitionEffect.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "hkbase/hkMonitorStream.h"

void ZKBlendingTransitionEffectUtils::generateInternal(ZKBlendingTransitionEffectGenerateSetup const& setup,
                                                       hkbContext const& context,
                                                       hkbGeneratorOutput const* const* childOutputs,
                                                       hkbGeneratorOutput& output, int numChildren)
{
    hkMonitorTimer const timer("TtZKBlendingTransitionEffectUtils::generateInternal");
    if (numChildren < 1)
        return;
    hkbGeneratorOutput const& to = *childOutputs[0];
    if (numChildren == 1)
    {
        // The output may be the child's own buffer, in which case it already holds the result.
        if (&to != &output)
            hkbGeneratorOutputUtils::copyGeneratorOutput(to, output);
        return;
    }
    hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[1], output);
    hkbGeneratorOutputUtils::blendOutputs(output, to, setup.m_weight);
    // Returning here means the direction and position settings have no effect when this flag is
    // set.
    if (setup.m_ignoreFromWorldFromModel)
    {
        output.getWorldFromModel() = to.getWorldFromModel();
        return;
    }
    // Heading goes first: turning the character swings the ribcage around its root, and the
    // position step must measure the ribcage after that swing.
    if (setup.m_interpolateDirection)
        interpolateDirection(setup, output);
    if (setup.m_interpolatePosition)
        interpolatePosition(setup, context, output);
    if (setup.m_interpolateDirection || setup.m_interpolatePosition)
        output.getWorldFromModel().blendNormalize(1.0f);
}

void ZKBlendingTransitionEffectUtils::interpolateDirection(
    ZKBlendingTransitionEffectGenerateSetup const& setup, hkbGeneratorOutput& output)
{
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 const start = ZKNodeMath::normalized(setup.m_startDirectionWS);
    hkVector4 const end = ZKNodeMath::normalized(setup.m_endDirectionWS);
    // The arc cosine gives only the size of the angle, so doSign supplies the side. For directions
    // 90 degrees apart and a weight of 0.25, the heading lies 22.5 degrees from the start.
    hkReal const angle =
        ZKNodeMath::safeAcos(ZKNodeMath::dot(start, end)) * ZKLocomotionUtils::doSign(start, end, up);
    hkVector4 const d = ZKNodeMath::rotated(start, up, angle * setup.m_weight);
    hkQsTransform& world = output.getWorldFromModel();
    // The wanted heading is taken into model space because the turn is multiplied on the right of
    // the rotation, where it acts before it.
    hkVector4 dMS = world.m_rotation.rotateInverse(d);
    dMS.y = 0.0f;
    dMS = ZKNodeMath::normalized(dMS);
    if (ZKNodeMath::length(dMS) == 0.0f)
        return;
    hkQuaternion turn;
    turn.setShortestRotationDamped(1.0f, forward, dMS);
    hkQuaternion const rotation = world.m_rotation;
    world.m_rotation.setMul(rotation, turn);
}

void ZKBlendingTransitionEffectUtils::interpolatePosition(
    ZKBlendingTransitionEffectGenerateSetup const& setup, hkbContext const& context,
    hkbGeneratorOutput& output)
{
    hkQsTransform ribcage;
    hkReal scale = 1.0f;
    bool const poseGiven = output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE) > 0.0f;
    ZKCommonUtils::modelFromRibcage(context, &output, poseGiven, ribcage, scale);
    hkQsTransform& world = output.getWorldFromModel();
    hkVector4 ribcageWS = world.transformPosition(ZKNodeMath::mul(ribcage.m_translation, scale));
    ribcageWS.y = 0.0f;
    // With start x 0, end x 4 and weight 0.25 the target x is 1; a ribcage at x 1.5 then moves the
    // character by -0.5.
    hkVector4 const target = ZKNodeMath::add(
        setup.m_startPositionWS,
        ZKNodeMath::mul(ZKNodeMath::sub(setup.m_endPositionWS, setup.m_startPositionWS), setup.m_weight));
    // The output's world-from-model is the character's placement in the world, so the correction is made
    // in world space: turning it by the output's new heading would miss the end position.
    hkVector4 delta = ZKNodeMath::sub(target, ribcageWS);
    delta.y = 0.0f;
    world.m_translation = ZKNodeMath::add(world.m_translation, delta);
}
