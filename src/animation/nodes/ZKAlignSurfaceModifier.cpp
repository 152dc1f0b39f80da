/*
 * Tilts the generated world-from-model toward the ground under four feet. Each call to modify runs
 * fixed steps: bone positions in model space, a ray for each foot that has moved enough, then the
 * tilt from the smoothed mean normal. State carries over between calls: a foot's last normal and
 * position let it skip its ray while it rests, and the mean normal eases toward new ground. The
 * result goes into the output; the character's own placement is only read.
 */
#include "animation/nodes/ZKAlignSurfaceModifier.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbDefaultRaycastInterface.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbProjectData.h"
#include "hkbase/hkMonitorStream.h"

#include <cmath>

// Stands for a foot with no ground found. It lies far from ordinary positions, so castRay's
// distance test fails and a new ray goes out.
hkVector4 const ZKAlignSurfaceModifier::kBadPosition{-1000.0f, -1000.0f, -1000.0f, 0.0f};

ZKAlignSurfaceModifier* ZKAlignSurfaceModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKAlignSurfaceModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKAlignSurfaceModifierClass);
    return copy;
}

// The size of m_feetMS speaks for all three arrays, so they must be grown together.
void ZKAlignSurfaceModifier::ensureFeet()
{
    if (m_feetMS.size() >= NUM_FEET)
        return;
    m_feetMS.assign(NUM_FEET, hkVector4{});
    m_surfaceNormalsWS.assign(NUM_FEET, hkVector4{});
    m_surfacePositionsWS.assign(NUM_FEET, kBadPosition);
}

// Forgets where the feet last found ground. The normals and the smoothed mean stay, so the tilt
// eases on from the previous activation.
void ZKAlignSurfaceModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    ensureFeet();
    for (hkVector4& position : m_surfacePositionsWS)
        position = kBadPosition;
}

void ZKAlignSurfaceModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!context.m_character)
        return;
    hkMonitorTimer const timer("TtZKAlignSurfaceModifier");
    updateFeetMS(context, output);
    updateSurfaceInfo(context, output);
    alignUpToSurface(context, output);
}

bool ZKAlignSurfaceModifier::getBonePositionMS(hkaSkeleton const* skeleton, hkbGeneratorOutput const& output,
                                               int bone, hkVector4& out)
{
    // Zeroed before the check, and getFeetMS ignores the result, so a foot without a bone is
    // treated as standing at the model's origin.
    out = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!ZKCommonUtils::isBoneInPose(skeleton, output.getNumPoseLocal(), bone))
        return false;
    out = ZKCommonUtils::boneModelSpace(*skeleton, output.getPoseLocal(), bone).m_translation;
    out.w = 0.0f;
    return true;
}

void ZKAlignSurfaceModifier::getFeetMS(hkbContext const& context, hkbGeneratorOutput const& output,
                                       hkInt16 const (&feet)[NUM_FEET], std::vector<hkVector4>& feetMS)
{
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    for (int k = 0; k < NUM_FEET; ++k)
        getBonePositionMS(skeleton, output, feet[k], feetMS[static_cast<std::size_t>(k)]);
}

void ZKAlignSurfaceModifier::updateFeetMS(hkbContext const& context, hkbGeneratorOutput const& output)
{
    ensureFeet();
    // The order has to match the Foot values, which index the arrays later; the members are
    // declared in another order.
    hkInt16 const feet[NUM_FEET] = {m_leftFrontFootIndex, m_rightFrontFootIndex, m_leftRearFootIndex,
                                    m_rightRearFootIndex};
    getFeetMS(context, output, feet, m_feetMS);
}

// For a unit normal, y is the cosine of its angle to +y: 0.5 is 60 degrees and passes, 0.3 is
// about 72.5 and fails.
bool ZKAlignSurfaceModifier::maxSlopeCheck(hkVector4 const& normal)
{
    return ZKNodeMath::kRadToDeg * ZKNodeMath::safeAcos(normal.y) < kMaxSlopeDegrees;
}

void ZKAlignSurfaceModifier::updateSurfaceInfo(hkbContext const& context, hkbGeneratorOutput const& output)
{
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    int misses = 0;
    if (m_override)
        for (int k = 0; k < NUM_FEET; ++k)
        {
            m_surfacePositionsWS[static_cast<std::size_t>(k)] = output.getWorldFromModel().m_translation;
            m_surfaceNormalsWS[static_cast<std::size_t>(k)] = up;
        }
    else
    {
        m_inContact = false;
        // The least move that earns a new ray: rear feet at x = 0.2 and -0.2 with scale 1 give
        // 0.4. With both rear bones unset it is 0 and no ray is skipped.
        hkReal const minimumMove = context.m_character->getWorldFromModel().m_scale.z *
                                   std::fabs(m_feetMS[FOOT_REAR_LEFT].x - m_feetMS[FOOT_REAR_RIGHT].x);
        for (std::size_t k = 0; k < NUM_FEET; ++k)
            misses += !castRay(context, output, m_feetMS[k], m_surfaceNormalsWS[k], m_surfacePositionsWS[k],
                               minimumMove);
    }
    hkVector4 mean = up;
    // A foot whose ray hit nothing still adds its last normal, as castRay leaves that alone; only
    // when all four miss does up replace the mean.
    if (misses < NUM_FEET)
    {
        mean = {0.0f, 0.0f, 0.0f, 0.0f};
        for (hkVector4 const& normal : m_surfaceNormalsWS)
            mean = ZKNodeMath::add(mean, ZKNodeMath::mul(normal, 0.25f));
    }
    mean = ZKNodeMath::normalized(mean);
    // Mixes three parts old with one part new per call, not per second, so a higher frame rate
    // settles sooner.
    m_meanSurfaceNormalWS = ZKNodeMath::normalized(ZKNodeMath::add(
        ZKNodeMath::mul(m_meanSurfaceNormalWS, 1.0f - kSmooth), ZKNodeMath::mul(mean, kSmooth)));
}

bool ZKAlignSurfaceModifier::castRay(hkbContext const& context, hkbGeneratorOutput const& output,
                                     hkVector4 const& footMS, hkVector4& normalOut, hkVector4& positionInOut,
                                     hkReal minimumMove)
{
    hkVector4 footWS = output.getWorldFromModel().transformPosition(footMS);
    footWS.w = 0.0f;
    if (ZKNodeMath::length(ZKNodeMath::sub(footWS, positionInOut)) < minimumMove)
        return true;
    hkVector4 const up =
        context.m_projectData ? context.m_projectData->m_worldUpWS : hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    // With the default 0.1 down, a foot at height 2.0 is tested from 2.1 to 1.9. Starting above
    // finds ground the foot has sunk into.
    hkVector4 const from = ZKNodeMath::add(footWS, ZKNodeMath::mul(up, kRayStartAbove));
    hkVector4 const to = ZKNodeMath::sub(footWS, ZKNodeMath::mul(up, m_raycastDistanceDown));
    hkbDefaultRaycastInterface rays(context.m_world);
    hkReal fraction = 0.0f;
    hkVector4 normal;
    if (!rays.castRay(from, to, kRayFilterInfo, fraction, normal))
    {
        positionInOut = kBadPosition;
        return false;
    }
    bool const slopeOk = maxSlopeCheck(normal);
    m_inContact = true;
    normalOut = slopeOk ? normal : hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    normalOut.w = 0.0f;
    // Keeps the foot's position, not the point hit, because the next call measures how far the
    // foot has moved.
    positionInOut = footWS;
    return slopeOk;
}

void ZKAlignSurfaceModifier::alignUpToSurface(hkbContext const& context, hkbGeneratorOutput& output) const
{
    hkQsTransform& world = output.getWorldFromModel();
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    // In model space the normal loses its x, so only pitch is left: a normal leaning 20 degrees
    // toward +z gives a pitch of 5.
    hkVector4 n = world.m_rotation.rotateInverse(m_meanSurfaceNormalWS);
    n.x = 0.0f;
    n = ZKNodeMath::normalized(n);
    hkReal pitch = 0.25f * ZKNodeMath::safeAcos(ZKNodeMath::dot(n, up));
    if (n.z < 0.0f)
        pitch = -pitch;
    hkQuaternion tilt;
    tilt.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f}, pitch);
    hkQuaternion q;
    q.setMul(world.m_rotation, tilt);
    // World up as the tilted model sees it; its x part is the sideways lean. Turning fully from w
    // to u would remove that lean, and the 0.25 gain removes part of it.
    hkVector4 const u = q.rotateInverse(up);
    hkVector4 w = u;
    w.x = 0.0f;
    w = ZKNodeMath::normalized(w);
    hkQuaternion damped;
    damped.setShortestRotationDamped(0.25f, w, u);
    world.m_rotation.setMul(q, damped);
    // The height keeps its relation to the character's placement.
    hkQsTransform const& placement = context.m_character->getWorldFromModel();
    hkQuaternion inverse;
    inverse.setInverse(world.m_rotation);
    hkQuaternion r;
    // Needs the new rotation, so it comes after the tilt. The offset from the placement is turned
    // by the difference between the two rotations and only its height is used; where both
    // translations are equal, the height is the placement's.
    r.setMul(placement.m_rotation, inverse);
    hkVector4 const d = r.rotate(ZKNodeMath::sub(world.m_translation, placement.m_translation));
    world.m_translation.y = placement.m_translation.y + d.y;
    world.blendNormalize(1.0f);
}
