#pragma once
#include "animation/behaviour/ZKBehaviorComponentBase.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUListener.h"

#include <memory>
#include <vector>

class IZKClimbSurface;
class IZKDockingPath;
class ISALReportWriter;
class ZKLocalFramePlanner;
class ZKSamplePositionGenerator;
class hkLocalFrame;
class hkbGeneratorOutput;
class hkbModifier;
class hkpRigidBody;

// The behaviour component of the animals: each generate turns the graph's root motion into
// movement through the entity's character proxy, so the animal walks where its animation walks
// but collides with the world; it keeps the model upright, scales the root motion by the entity's
// scale, snaps to a given place and heading, plans climbs over the local frames of nearby bodies
// and drives the graph's docking node. It listens to four messages at its entity.
class ZKHavokBehaviorComponent : public ZKBehaviorComponentBase, public ZKUListener
{
public:
    // Below this dot product of the model's up axis with the world's, the model is stood upright.
    static constexpr float kUprightDot = 0.99999f;
    // Entity scales this close to 1 leave the root motion alone.
    static constexpr float kScaleEpsilon = 0.0055f;
    // A docking animal held back further than this from where its animation took it may give up.
    static constexpr float kDockingMiss = 0.1f;
    static constexpr float kDockingBaseBoneShare = 0.25f;

    // What the component did since it was made, for the program's report.
    struct Record
    {
        unsigned long generated = 0;
        unsigned long proxySteps = 0;
        unsigned long postGenerates = 0;
        // Root motion asked for and distance the entity moved, both summed per frame.
        float requested = 0.0f;
        float travelled = 0.0f;
        ZKUVector3 first;
        ZKUVector3 last;
        ZKUVector3 low;
        ZKUVector3 high;
    };

    // Where a climb starts: the closest local frame of a name on a nearby body.
    struct ClimbHandle
    {
        hkLocalFrame const* frame = nullptr;
        hkpRigidBody const* body = nullptr;
    };

    explicit ZKHavokBehaviorComponent(IZKBehaviorKit::ComponentArgs const& args);
    ~ZKHavokBehaviorComponent() override;

    void processMessage(ZKUMessage const& message) override;
    void generate(float deltaSeconds, ZKUTransform& transform) override;
    bool accessSample(char const* generator, ZKUVector3& out, ZKUVector3 const& direction,
                      ZKUVector3 const& target) override;

    // The next generate places the entity at position facing direction (taken flat).
    void snapTo(ZKUVector3 const& position, ZKUVector3 const& direction);
    // The full name of the deepest marked mirror-tree node, empty before any.
    ZKStringToken getLongestActiveBehavior() const;
    bool getTurnRadiusFromCurrentModifier(float& out) const;
    bool anyActiveLocomotionModifiers() const;
    // out = the centre of the turning circle of radius on the target's side, whatever the answer.
    bool targetIsReachable(ZKUVector3 const& target, float radius, ZKUVector3& out) const;

    bool getHandleForClimbing(char const* name, float radius, ClimbHandle& handle) const;
    bool resetPlannerForClimbing(char const* name, float radius);
    // False without a successful reset before.
    bool generatePathForClimbing(ZKUVector3 const& from, ZKUVector3 const& to);
    // True on arrival at the last waypoint, which adds "ClimbArrived" even while events are blocked.
    bool getNextWaypointForClimbing(ZKUVector3 const& position, ZKUVector3& out);

    bool generateDockingPath(ZKUVector3 const& entryPos, ZKUVector3 const& entryTangent,
                             ZKUVector3 const& exitPos, ZKUVector3 const& exitDir, float entryTurnBias,
                             float scale);
    int getNumControlPoints() const;
    bool isUsingInterpolate() const;
    void getControlPoint(int index, ZKUVector3& out) const;
    // While the graph docks, a proxy held back from the expected place sends the entity "Idle".
    void testForTroubleDuringDynamicDocking(ZKUVector3 const& expected, ZKUVector3 const& reached);
    // The world transform of the ragdoll's first bone; the identity without a ragdoll.
    ZKUTransform getRagdollTransform() const;

    // The component's line for the program's report is written there when it is destroyed.
    void setReportWriter(ISALReportWriter* reports) { mpReports = reports; }
    Record const& getRecord() const { return mRecord; }

private:
    void startupActorsBehavior(ZKUTransform const& transform);
    void sampleGraphForPositionGenerator(float scale);
    void gatherModifiers();
    void applySnap(ZKUTransform& transform);
    void resetOutput();
    void standUpright();
    void scaleRootMotion();
    void move(float deltaSeconds, ZKUTransform& transform);
    void copyPoseToBase();
    void record(ZKUVector3 const& requested, ZKUVector3 const& from, ZKUVector3 const& to);
    void writeRecord() const;
    IZKDockingPath* getCurrentDockingModifier() const;
    float getEntityScale() const;

    unsigned int mGUID;
    // The entity's name, for the report line written after the entity may have gone.
    ZKStringToken mName;
    std::unique_ptr<hkbGeneratorOutput> mOutput;
    std::vector<ZKSamplePositionGenerator*> mPositionSamplers;
    std::vector<hkbModifier*> mLocomotionModifiers;
    std::vector<IZKDockingPath*> mDockingModifiers;
    std::unique_ptr<ZKLocalFramePlanner> mpPlanner;
    IZKClimbSurface* mpClimbModifier = nullptr;
    bool mHasSurfaceAligner = false;
    // The graph's "DynamicDockingInProgress", looked up once: names are not matched in generate.
    int mDockingVariable = -1;
    bool mSnapPending = false;
    ZKUVector3 mSnapPosition;
    ZKUVector3 mSnapDirection;
    ISALReportWriter* mpReports = nullptr;
    Record mRecord;
};
