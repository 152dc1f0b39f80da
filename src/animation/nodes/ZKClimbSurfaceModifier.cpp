/*
 * Moves a character along a planned path on a vertical cylinder around the climb origin and leans
 * it against the surface its feet find. setPlan stores the waypoints, and activate or
 * startClimbing turns them into a spline in unrolled cylinder coordinates. Each modify then
 * advances along that spline while climbing, casts a ray per foot, smooths the mean surface and
 * aligns the output to it. updateWithQueue supplies the timestep that climb uses and, once the end
 * is reached, sends the arrival event and drops the plan.
 */
#include "animation/nodes/ZKClimbSurfaceModifier.h"

#include "animation/nodes/ZKBSplineUtils.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbDefaultRaycastInterface.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbProjectData.h"
#include "hkbase/hkMonitorStream.h"
#include "physkit/hkError.h"

#include <algorithm>
#include <cmath>

// The model's back, not its head, is what gets aligned with the surface normal, so the character
// faces the wall.
hkVector4 const ZKClimbSurfaceModifier::kDefaultUpMS{0.0f, 0.0f, -1.0f, 0.0f};

ZKClimbSurfaceModifier::~ZKClimbSurfaceModifier()
{
    if (m_spline)
        m_spline->removeReference();
}

ZKClimbSurfaceModifier* ZKClimbSurfaceModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKClimbSurfaceModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKClimbSurfaceModifierClass);
    // A plan belongs to the node it was handed to.
    copy->m_validPlan = false;
    return copy;
}

void ZKClimbSurfaceModifier::ensureSpline()
{
    if (!m_spline)
        m_spline = new ZKBSplineUtils();
}

// The three arrays share one index per foot and are sized together, so testing the first one is
// enough.
void ZKClimbSurfaceModifier::ensureFeet()
{
    if (m_feetMS.size() >= ZKAlignSurfaceModifier::NUM_FEET)
        return;
    m_feetMS.assign(ZKAlignSurfaceModifier::NUM_FEET, hkVector4{});
    m_surfaceNormalsWS.assign(ZKAlignSurfaceModifier::NUM_FEET, hkVector4{});
    m_surfacePositionsWS.assign(ZKAlignSurfaceModifier::NUM_FEET, hkVector4{});
}

// Points are relative to the climb origin. Their horizontal distance is replaced by
// kWaypointRadius, since later mapping uses just their direction and height; the real distance
// survives as the mean in m_climbRadius. This only stores the plan and does not start a climb.
void ZKClimbSurfaceModifier::setPlan(std::vector<hkVector4> const& points)
{
    if (points.size() < 2)
    {
        // The second waypoint gives the cylinder's reference direction.
        m_validPlan = false;
        hkError::report(kPlanReportId, "climb plan refused: it needs at least two waypoints");
        return;
    }
    ensureSpline();
    m_climbRadius = calculateImplicitRadius(points);
    m_wayPoints3D.clear();
    for (hkVector4 const& p : points)
    {
        hkVector4 w = ZKNodeMath::mul(ZKNodeMath::normalized(ZKNodeMath::horizontal(p)), kWaypointRadius);
        w.y = p.y;
        m_wayPoints3D.push_back(
            {w.x + m_climbOrigin.x, w.y + m_climbOrigin.y, w.z + m_climbOrigin.z, m_climbOrigin.w});
    }
    m_validPlan = true;
}

// Points on or near the axis would pull the mean down, so they are left out. Distances 0, 2 and 4
// give 3 when only the 0 is within kMinRadius.
hkReal ZKClimbSurfaceModifier::calculateImplicitRadius(std::vector<hkVector4> const& points)
{
    hkReal sum = 0.0f;
    int count = 0;
    for (hkVector4 const& p : points)
    {
        hkReal const r = ZKNodeMath::length(ZKNodeMath::horizontal(p));
        if (r > kMinRadius)
        {
            sum += r;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<hkReal>(count) : kWaypointRadius;
}

void ZKClimbSurfaceModifier::activate(hkbContext const& context)
{
    ensureFeet();
    if (m_validPlan && context.m_character)
        startClimbing(context.m_character->getWorldFromModel().m_translation);
    else
        m_climbState = CM_MODE_OFF;
}

// Without a valid plan this returns and leaves the climb state as it was.
void ZKClimbSurfaceModifier::startClimbing(hkVector4 const& position)
{
    if (!m_validPlan || m_wayPoints3D.size() < 2)
        return;
    ensureSpline();
    m_climbState = CM_MODE_CLIMBING;
    m_t = 0.0f;
    m_climbDirection = m_climbTarget.y >= position.y ? 1.0f : -1.0f;
    generatePathOnSurface(position);
}

hkVector4 ZKClimbSurfaceModifier::referenceDirection() const
{
    if (m_wayPoints3D.size() < 2)
        return {0.0f, 0.0f, 1.0f, 0.0f};
    return ZKNodeMath::normalized(ZKNodeMath::horizontal(ZKNodeMath::sub(m_wayPoints3D[1], m_climbOrigin)));
}

// Unrolls the cylinder: x is the signed arc from the reference direction divided by kAngleScale, y
// is the world height. The angle runs from 0 to pi on either side, so the seam lies opposite the
// second waypoint.
void ZKClimbSurfaceModifier::mapXYZtoUV(hkVector4 const& point, hkVector4& uvOut) const
{
    hkVector4 const a = ZKNodeMath::normalized(ZKNodeMath::horizontal(ZKNodeMath::sub(point, m_climbOrigin)));
    hkVector4 const b = referenceDirection();
    hkReal const angle = ZKNodeMath::safeAcos(ZKNodeMath::dot(a, b));
    hkReal const s = ZKLocomotionUtils::doSign(a, b, {0.0f, 1.0f, 0.0f, 0.0f});
    uvOut = {m_climbRadius * s * angle / kAngleScale, point.y, 0.0f, 0.0f};
}

void ZKClimbSurfaceModifier::mapUVtoXYZ(hkVector4 const& uv, hkVector4& pointOut) const
{
    // Undoes the scaling of mapXYZtoUV. The minus is needed because the sign there is measured
    // from the point to the reference, while this turn goes from the reference to the point. A
    // zero radius would divide by zero, so it gives no turn.
    hkReal const turn = m_climbRadius != 0.0f ? -kAngleScale * uv.x / m_climbRadius : 0.0f;
    hkVector4 const around = ZKNodeMath::mul(
        ZKNodeMath::rotated(referenceDirection(), {0.0f, 1.0f, 0.0f, 0.0f}, turn), m_climbRadius);
    // The height is the world height mapXYZtoUV took, not one above the origin.
    pointOut = {around.x + m_climbOrigin.x, uv.y, around.z + m_climbOrigin.z, 0.0f};
}

void ZKClimbSurfaceModifier::generatePathOnSurface(hkVector4 const& start)
{
    m_controlPoints.clear();
    hkVector4 uv;
    mapXYZtoUV(start, uv);
    m_controlPoints.push_back(uv);
    std::size_t const first = ZKNodeMath::length(m_wayPoints3D.front()) < kMinRadius ? 1 : 0;
    for (std::size_t i = first; i < m_wayPoints3D.size(); ++i)
    {
        mapXYZtoUV(m_wayPoints3D[i], uv);
        m_controlPoints.push_back(uv);
    }
    // A start and two waypoints make three control points; repeating the last waypoint makes four.
    if (m_controlPoints.size() < 4)
    {
        mapXYZtoUV(m_wayPoints3D.back(), uv);
        m_controlPoints.push_back(uv);
    }
    ensureSpline();
    m_spline->generateCurveUsingControlPts(m_controlPoints);
}

void ZKClimbSurfaceModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!context.m_character)
        return;
    hkMonitorTimer const timer("TtZKClimbSurfaceModifier");
    // Climbing comes first because the feet and rays below are placed with the translation it
    // writes. The alignment runs in every climb state, not just while climbing.
    if (m_climbState == CM_MODE_CLIMBING)
        climb(context, output);
    updateFeetMS(context, output);
    updateSurfaceInfo(context, output);
    alignUpToSurface(context, output);
}

void ZKClimbSurfaceModifier::climb(hkbContext const& context, hkbGeneratorOutput& output)
{
    if (!m_spline)
        return;
    // Keeps the division below away from zero when the timestep is tiny or was never set.
    m_dt = std::max(m_dt, kMinDt);
    hkVector4 const& from = context.m_character->getWorldFromModel().m_translation;
    // The animation's own movement this frame sets how far to go, and the spline sets where. A
    // move of 0.05 in 0.1 seconds gives speed 0.5, which estimateT receives as a distance of 0.05
    // again.
    m_climbSpeed = ZKNodeMath::length(ZKNodeMath::sub(output.getWorldFromModel().m_translation, from)) / m_dt;
    hkVector4 uv;
    hkVector4 tangent;
    hkReal travelled = 0.0f;
    m_t = m_spline->estimateT(m_t, kStep, m_climbSpeed * m_dt, uv, tangent, travelled);
    mapUVtoXYZ(uv, output.getWorldFromModel().m_translation);
    // There is no event queue here, so arrival is only recorded and updateWithQueue reports it.
    if (m_t > kArrived)
        m_climbState = CM_MODE_ARRIVED;
}

void ZKClimbSurfaceModifier::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    m_dt = timestep;
    if (m_climbState != CM_MODE_ARRIVED)
        return;
    // Leaving the arrived state right after sending makes the event go out once per climb; a new
    // setPlan is needed before the next one.
    ZKCommonUtils::sendEvent(context, queue, m_climbArrivedEvent);
    m_climbState = CM_MODE_OFF;
    m_validPlan = false;
}

void ZKClimbSurfaceModifier::updateFeetMS(hkbContext const& context, hkbGeneratorOutput const& output)
{
    ensureFeet();
    hkInt16 const feet[ZKAlignSurfaceModifier::NUM_FEET] = {m_leftFrontFootIndex, m_rightFrontFootIndex,
                                                            m_leftRearFootIndex, m_rightRearFootIndex};
    ZKAlignSurfaceModifier::getFeetMS(context, output, feet, m_feetMS);
}

void ZKClimbSurfaceModifier::updateSurfaceInfo(hkbContext const& context, hkbGeneratorOutput const& output)
{
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 const& translation = output.getWorldFromModel().m_translation;
    int misses = 0;
    if (m_override)
        for (std::size_t k = 0; k < ZKAlignSurfaceModifier::NUM_FEET; ++k)
        {
            m_surfacePositionsWS[k] = translation;
            m_surfaceNormalsWS[k] = up;
        }
    else
    {
        m_inContact = false;
        // castRay returns false for a hit that is not a wall as well as for no hit. The up vector
        // and the output's translation are used as the means only if every foot fails.
        for (std::size_t k = 0; k < ZKAlignSurfaceModifier::NUM_FEET; ++k)
            misses += !castRay(context, output, m_feetMS[k], m_surfaceNormalsWS[k], m_surfacePositionsWS[k]);
    }
    hkVector4 meanNormal = up;
    hkVector4 meanPoint = translation;
    if (misses < ZKAlignSurfaceModifier::NUM_FEET)
    {
        meanNormal = meanPoint = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t k = 0; k < ZKAlignSurfaceModifier::NUM_FEET; ++k)
        {
            meanNormal = ZKNodeMath::add(meanNormal, ZKNodeMath::mul(m_surfaceNormalsWS[k], 0.25f));
            meanPoint = ZKNodeMath::add(meanPoint, ZKNodeMath::mul(m_surfacePositionsWS[k], 0.25f));
        }
    }
    meanNormal = ZKNodeMath::normalized(meanNormal);
    // Each call moves the mean by the share kSmooth toward the new reading, which hides jumps
    // between rays. A blend of two unit vectors is shorter than 1, hence the second normalisation.
    m_meanSurfaceNormalWS = ZKNodeMath::normalized(ZKNodeMath::add(
        ZKNodeMath::mul(m_meanSurfaceNormalWS, 1.0f - kSmooth), ZKNodeMath::mul(meanNormal, kSmooth)));
    m_meanSurfacePointWS = ZKNodeMath::add(ZKNodeMath::mul(m_meanSurfacePointWS, 1.0f - kSmooth),
                                           ZKNodeMath::mul(meanPoint, kSmooth));
}

bool ZKClimbSurfaceModifier::castRay(hkbContext const& context, hkbGeneratorOutput const& output,
                                     hkVector4 const& footMS, hkVector4& normalOut, hkVector4& positionOut)
{
    hkQsTransform const& world = output.getWorldFromModel();
    hkVector4 back = footMS;
    // The ray runs along the model's +z, so stepping back along z starts it on the near side of a
    // surface the foot already touches.
    back.z -= ZKAlignSurfaceModifier::kRayStartAbove;
    hkVector4 from = world.transformPosition(back);
    from.w = 0.0f;
    hkVector4 const dir = world.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
    hkVector4 const to = ZKNodeMath::add(from, ZKNodeMath::mul(dir, m_raycastDistanceDown));
    hkbDefaultRaycastInterface rays(context.m_world);
    hkReal fraction = 0.0f;
    hkVector4 normal;
    if (!rays.castRay(from, to, ZKAlignSurfaceModifier::kRayFilterInfo, fraction, normal))
    {
        positionOut = {0.0f, 0.0f, 0.0f, 0.0f};
        return false;
    }
    bool const wall = maxSlopeCheck(normal);
    // Set for a hit on any slope, so contact can be true while the foot still counts as a miss.
    m_inContact = true;
    normalOut = wall ? normal : hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    normalOut.w = 0.0f;
    hkVector4 const worldUp =
        context.m_projectData ? context.m_projectData->m_worldUpWS : hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    positionOut = ZKNodeMath::sub(from, ZKNodeMath::mul(worldUp, m_raycastDistanceDown * fraction));
    return wall;
}

// For a unit normal, y is the cosine of its angle to up. A y of 0 gives 90 degrees and a
// difference of 0, a wall; 0.5 gives 60 and a difference of 30; 1, flat ground, gives 90.
bool ZKClimbSurfaceModifier::maxSlopeCheck(hkVector4 const& normal)
{
    return std::fabs(ZKNodeMath::kRadToDeg * ZKNodeMath::safeAcos(normal.y) - 90.0f) < kWallBandDegrees;
}

void ZKClimbSurfaceModifier::alignUpToSurface(hkbContext const& context, hkbGeneratorOutput& output) const
{
    hkQsTransform& world = output.getWorldFromModel();
    hkVector4 const n = world.m_rotation.rotateInverse(m_meanSurfaceNormalWS);
    hkQuaternion toSurface;
    toSurface.setShortestRotationDamped(kSmooth, kDefaultUpMS, n);
    hkQuaternion q;
    q.setMul(world.m_rotation, toSurface);
    // This is world up seen from the model. Dropping its x part gives the same direction without
    // sideways lean, and the damped turn between the two takes out a share kSmooth of the roll.
    hkVector4 const u = q.rotateInverse({0.0f, 1.0f, 0.0f, 0.0f});
    hkVector4 w = u;
    w.x = 0.0f;
    w = ZKNodeMath::normalized(w);
    hkQuaternion damped;
    damped.setShortestRotationDamped(kSmooth, w, u);
    world.m_rotation.setMul(q, damped);
    hkQsTransform const& placement = context.m_character->getWorldFromModel();
    hkQuaternion inverse;
    inverse.setInverse(world.m_rotation);
    hkQuaternion r;
    r.setMul(placement.m_rotation, inverse);
    // Pushes the character by kPress against the surface normal. When the output and the character
    // have the same rotation, r is the identity and a normal of (0, 0, -1) gives a push of kPress
    // along +z.
    hkVector4 const press = r.rotate(ZKNodeMath::mul(m_meanSurfaceNormalWS, -kPress));
    world.m_translation = ZKNodeMath::add(world.m_translation, press);
}
