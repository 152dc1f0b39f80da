#pragma once
#include "animation/nodes/IZKClimbSurface.h"
#include "animation/nodes/IZKSurfaceAligner.h"
#include "animation/nodes/ZKAlignSurfaceModifier.h"
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

#include <vector>

class ZKBSplineUtils;
class hkbGeneratorOutput;

// Climbs the character up or down a climbable object seen as a vertical cylinder around climbOrigin, off
// its root motion: the behaviour component hands over the planner's waypoints (setPlan), the modifier lays a
// spline through them in cylinder coordinates (arc length around the axis, height), advances along it by
// the distance the root motion covers, places the character on the cylinder and tilts the body toward the
// surface that rays from its feet find. climbArrivedEvent goes out on the update after arrival.
class ZKClimbSurfaceModifier : public hkbModifier, public IZKClimbSurface, public IZKSurfaceAligner
{
public:
    enum Mode : hkInt16
    {
        CM_MODE_OFF = 0,
        CM_MODE_ARRIVED = 1,
        CM_MODE_JUST_ARRIVED = 2,
        CM_MODE_CLIMBING = 3,
    };

    static constexpr hkReal kSmooth = 0.25f;
    static constexpr hkReal kWaypointRadius = 0.5f;
    // Points nearer the axis than this tell nothing of the radius.
    static constexpr hkReal kMinRadius = 0.1f;
    static constexpr hkReal kAngleScale = 3.14f;
    static constexpr hkReal kStep = 0.005f;
    static constexpr hkReal kArrived = 0.999f;
    static constexpr hkReal kMinDt = 0.01f;
    // Walls lean at most this far from vertical.
    static constexpr hkReal kWallBandDegrees = 20.0f;
    // How far the body is pressed onto the surface each frame.
    static constexpr hkReal kPress = 0.01f;
    static constexpr int kPlanReportId = 0x5a4b434c;
    static hkVector4 const kDefaultUpMS;

    ZKClimbSurfaceModifier() = default;
    ~ZKClimbSurfaceModifier() override;
    ZKClimbSurfaceModifier(ZKClimbSurfaceModifier const&) = delete;
    ZKClimbSurfaceModifier& operator=(ZKClimbSurfaceModifier const&) = delete;

    // A node with these settings and a fresh state.
    ZKClimbSurfaceModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;

    void setClimbOrigin(hkVector4 const& origin) override { m_climbOrigin = origin; }
    void setClimbTarget(hkVector4 const& target) override { m_climbTarget = target; }
    // Waypoints relative to climbOrigin (set it and climbTarget first). A plan of fewer than two points is
    // refused with a report, leaving no valid plan.
    void setPlan(std::vector<hkVector4> const& points) override;
    static hkReal calculateImplicitRadius(std::vector<hkVector4> const& points);
    void startClimbing(hkVector4 const& position);
    void generatePathOnSurface(hkVector4 const& start);
    void mapXYZtoUV(hkVector4 const& point, hkVector4& uvOut) const;
    // The inverse of mapXYZtoUV: v is the world height as it took it.
    void mapUVtoXYZ(hkVector4 const& uv, hkVector4& pointOut) const;
    void climb(hkbContext const& context, hkbGeneratorOutput& output);

    void updateFeetMS(hkbContext const& context, hkbGeneratorOutput const& output);
    void updateSurfaceInfo(hkbContext const& context, hkbGeneratorOutput const& output);
    bool castRay(hkbContext const& context, hkbGeneratorOutput const& output, hkVector4 const& footMS,
                 hkVector4& normalOut, hkVector4& positionOut);
    static bool maxSlopeCheck(hkVector4 const& normal);
    void alignUpToSurface(hkbContext const& context, hkbGeneratorOutput& output) const;
    ZKBSplineUtils const* getSpline() const { return m_spline; }

    hkInt16 m_leftRearFootIndex = -1;
    hkInt16 m_rightRearFootIndex = -1;
    hkInt16 m_leftFrontFootIndex = -1;
    hkInt16 m_rightFrontFootIndex = -1;
    bool m_override = false;
    hkReal m_raycastDistanceDown = 0.1f;
    hkUint32 m_collisionFilterInfo = 3;
    hkReal m_climbRadius = 0.5f;
    hkReal m_climbSpeed = 0.1f;
    hkVector4 m_climbOrigin;
    hkVector4 m_climbTarget;
    hkInt32 m_climbArrivedEvent = -1;
    hkReal m_climbDirection = 0.0f;
    bool m_inContact = false;
    std::vector<hkVector4> m_feetMS;
    std::vector<hkVector4> m_surfaceNormalsWS;
    std::vector<hkVector4> m_surfacePositionsWS;
    hkVector4 m_meanSurfaceNormalWS;
    hkVector4 m_meanSurfacePointWS;
    ZKBSplineUtils* m_spline = nullptr;
    hkReal m_t = 0.0f;
    hkReal m_dt = 0.0f;
    std::vector<hkVector4> m_wayPoints3D;
    hkInt16 m_climbState = CM_MODE_OFF;
    bool m_validPlan = false;

private:
    void ensureSpline();
    void ensureFeet();
    // The direction around the axis where u is 0: toward the second waypoint.
    hkVector4 referenceDirection() const;
    // The control points of the last path, kept so a new path reuses the storage.
    std::vector<hkVector4> m_controlPoints;
};
