#pragma once
#include "animation/nodes/IZKDockingPath.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

class ZKBSplineUtils;
class hkbGeneratorOutput;

// Brings the character from where it stands to a docking point and heading, off its root motion: switched
// on (dynamicDockingOn, or the event DynamicDockingReservedEvent1) it lays a flat curve from the ground point
// under the ribcage to the target, moves the ribcage along it at the root motion's speed, twists the spine
// toward the path ahead while the hips follow the reference length behind, warps the world-from-model onto
// the path and sends dynamicDockingArrivedEvent on arrival. The behaviour component also lays curves on it
// and reads their control points.
class ZKDynamicDockingModifier : public hkbModifier, public IZKDockingPath
{
public:
    enum Mode : hkInt16
    {
        DD_MODE_OFF = 0,
        DD_MODE_ARRIVED = 1,
        DD_MODE_ON_ROUTE_IN_BLEND = 2,
        DD_MODE_ON_ROUTE = 3,
        DD_MODE_ON_ROUTE_TO_INTERMEDIATE_PT = 4,
        DD_MODE_ARRIVED_AFTER_BLEND = 5,
        DD_MODE_JUST_ARRIVED = 6,
    };

    static constexpr hkReal kStep = 0.0005f;
    static constexpr hkReal kArrived = 0.99f;
    static constexpr hkReal kMaxTwistDegrees = 140.0f;
    // The share of the slow-down clip's distance per second that the curve ends short of the target.
    static constexpr hkReal kBlendShortening = 0.2f;
    // The share of the entry tangent in the pelvis tangent before the hips reach the curve.
    static constexpr hkReal kEntryWeight = 0.1f;

    ZKDynamicDockingModifier() = default;
    ~ZKDynamicDockingModifier() override;
    ZKDynamicDockingModifier(ZKDynamicDockingModifier const&) = delete;
    ZKDynamicDockingModifier& operator=(ZKDynamicDockingModifier const&) = delete;

    // A node with these settings and a fresh state.
    ZKDynamicDockingModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void deactivate(hkbContext const& context) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;
    bool isValid(char const*& errorString) const override;

    // Lays a flat curve from entryPos along entryTangent to exitPos facing exitDir (the turns' diameter and
    // the blend shortening by scale).
    void generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& entryPos,
                       hkVector4 const& entryTangent, hkVector4 const& exitPos, hkVector4 const& exitDir,
                       hkReal scale, hkReal entryTurnBias) override;
    int getNumControlPoints() const override;
    // False, out unchanged, for an index outside the curve's points.
    bool getControlPoint(int index, hkVector4& out) const override;
    bool isUsingInterpolate() const override;
    // The node is active in its graph: its curve is the one the behaviour component works with.
    bool isActive() const;
    bool isDockingActive() const override { return isActive(); }
    bool isDynamicDockingActive() const { return m_dynamicDockingMode != DD_MODE_OFF; }
    // The diameter of the curve's turns for a character of that scale: smaller characters turn tighter.
    hkReal getTurnDiameter(hkReal scale) const;

    void beginDynamicDocking(hkbContext const& context, hkQsTransform const& start, hkReal referenceLength);
    // False when no curve point came of it (no docking, or one that ended here).
    bool doDynamicDocking(hkbContext const& context, hkVector4& pointOut, hkVector4& tangentOut,
                          hkReal referenceLength);
    void endDynamicDocking();
    void followCurve(hkbContext const& context, hkVector4& pointOut, hkVector4& tangentOut,
                     hkReal referenceLength);
    void computeTwistAngleFromSpline(hkbContext const& context, hkVector4 const& tangent,
                                     hkReal referenceLength);
    void smoothPelvisTangent(hkbContext const& context, hkVector4 const& entryTangent, hkReal weight,
                             hkVector4& out) const;
    static void computeEntryTangent(hkQsTransform const& worldFromModel, hkVector4& out);
    void warpCharacterToSpline(hkbContext const& context, hkVector4 const& point, hkVector4 const& tangent,
                               hkbGeneratorOutput& output) const;
    void getWorldFromModelRB(hkbContext const& context, hkbGeneratorOutput const& output, hkQsTransform& out);
    hkReal getReferenceLength(hkbContext const& context, hkbGeneratorOutput const& output) const;
    hkReal estimateInitialTwistAngle(hkbContext const& context, hkbGeneratorOutput const& output) const;
    static hkReal getSpeed(hkbContext const& context, hkbGeneratorOutput const& output);

    hkInt16 m_startBoneIndex = -1;
    hkInt16 m_endBoneIndex = -1;
    hkInt16 m_ribcageIndex = -1;
    hkVector4 m_dynamicDockingTargetWS;
    hkVector4 m_dynamicDockingTargetDirWS{0.0f, 0.0f, 1.0f, 0.0f};
    hkReal m_clipDistPerSecForBlend = 3.5f;
    hkReal m_dynamicDockingTurnDiameter = 2.0f;
    hkReal m_entryTurnBias = 0.0f;
    hkReal m_exitTurnBias = 0.0f;
    hkInt32 m_dynamicDockingArrivedEvent = -1;
    hkInt32 m_DynamicDockingReservedEvent1 = -1;
    hkInt32 m_emergencyEvent = -1;
    bool m_dynamicDockingOn = false;
    bool m_dockingBlendEnable = false;
    hkReal m_linearSpeed = 0.0f;
    hkReal m_angle = 0.0f;
    hkReal m_degreesPerSecond = 0.0f;
    bool m_emergencyEventSent = false;
    hkReal m_dt = 0.0f;
    hkInt16 m_dynamicDockingMode = DD_MODE_OFF;
    hkVector4 m_dynamicDockingExitWS;
    hkVector4 m_dynamicDockingExitTangentWS;
    hkVector4 m_dynamicDockingEntryWS;
    hkVector4 m_dynamicDockingEntryTangentWS;
    hkReal m_t = 0.0f;
    hkReal m_twistAngle = 0.0f;
    hkReal m_tToBeginBlend = 0.0f;
    bool m_sentArrivedAtStartOfBlend = false;
    ZKBSplineUtils* m_spline = nullptr;

private:
    void ensureSpline();
    // The ribcage's model-space transform in a local pose; the identity without a ribcage in the skeleton.
    hkQsTransform ribcageModelSpace(hkbContext const& context, hkQsTransform const* poseLocal,
                                    int numPoseLocal) const;
    bool hasRibcage(hkbContext const& context, int numPoseLocal) const;
};
