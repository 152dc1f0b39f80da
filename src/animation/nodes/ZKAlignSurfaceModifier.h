#pragma once
#include "animation/nodes/IZKSurfaceAligner.h"
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbGeneratorOutput;
struct hkaSkeleton;

// Tilts the character's body to the ground under its four feet: rays cast down from the feet give the
// surface normals, whose smoothed mean the world-from-model is turned toward (a quarter of the pitch,
// damped), keeping the character's height. A surface steeper than kMaxSlopeDegrees counts as a miss; four
// misses align toward world up. A foot that moved less than the rear feet's width since its last contact
// keeps it.
class ZKAlignSurfaceModifier : public hkbModifier, public IZKSurfaceAligner
{
public:
    enum Foot
    {
        FOOT_FRONT_LEFT = 0,
        FOOT_FRONT_RIGHT = 1,
        FOOT_REAR_LEFT = 2,
        FOOT_REAR_RIGHT = 3,
        NUM_FEET = 4,
    };

    static constexpr hkReal kMaxSlopeDegrees = 70.0f;
    // The rays start this far above the foot.
    static constexpr hkReal kRayStartAbove = 0.1f;
    // The rays' collision filter info; the collisionFilterInfo member is kept for the files that set it.
    static constexpr hkUint32 kRayFilterInfo = 19;
    static constexpr hkReal kSmooth = 0.25f;
    static hkVector4 const kBadPosition;

    // A node with these settings and a fresh state.
    ZKAlignSurfaceModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    void updateFeetMS(hkbContext const& context, hkbGeneratorOutput const& output);
    void updateSurfaceInfo(hkbContext const& context, hkbGeneratorOutput const& output);
    bool castRay(hkbContext const& context, hkbGeneratorOutput const& output, hkVector4 const& footMS,
                 hkVector4& normalOut, hkVector4& positionInOut, hkReal minimumMove);
    void alignUpToSurface(hkbContext const& context, hkbGeneratorOutput& output) const;
    static bool maxSlopeCheck(hkVector4 const& normal);

    // The model-space position of a bone in the output's pose; false, with zero, for a bone outside the
    // skeleton or the pose (-1: unset).
    static bool getBonePositionMS(hkaSkeleton const* skeleton, hkbGeneratorOutput const& output, int bone,
                                  hkVector4& out);
    // Fills the four feet's model-space positions (front left, front right, rear left, rear right).
    static void getFeetMS(hkbContext const& context, hkbGeneratorOutput const& output,
                          hkInt16 const (&feet)[NUM_FEET], std::vector<hkVector4>& feetMS);

    hkInt16 m_leftRearFootIndex = -1;
    hkInt16 m_rightRearFootIndex = -1;
    hkInt16 m_leftFrontFootIndex = -1;
    hkInt16 m_rightFrontFootIndex = -1;
    bool m_override = false;
    hkReal m_raycastDistanceDown = 0.1f;
    hkUint32 m_collisionFilterInfo = 3;
    bool m_inContact = false;
    std::vector<hkVector4> m_feetMS;
    std::vector<hkVector4> m_surfaceNormalsWS;
    std::vector<hkVector4> m_surfacePositionsWS;
    hkVector4 m_meanSurfaceNormalWS;
    hkVector4 m_meanSurfacePointWS;

private:
    // Grows the three foot arrays to four entries on first use.
    void ensureFeet();
};
