#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandledPtr.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"
#include "entity/ZKController.h"

#include <memory>

class IZKBehaviorComponent;
class IZKHeadlookInfo;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKHavokHeadLookTwist;
class ZKStringToken;
class ZKUTransform;

// Makes an animal look at its head-look target (else its ambient target): the target's position,
// smoothed, goes to the behaviour graph, which turns the head ("DelegateHeadlookToHavok", the
// default), or the controller turns it itself through the animal's head-look twist and writes pan
// and tilt.
class JVRHeadlookController final : public ZKController
{
public:
    enum eLookAtModeType : int
    {
        kMovingTarget = 0,
        kNoTarget = 1,
        kStillTarget = 3,
    };
    static constexpr float kSmoothOverFrames = 6.0f;
    static constexpr float kMaxAngAccel = 180.0f;
    static constexpr float kSlerpRate = 0.2f;
    // A target whose distance changes less than this in a frame stands still.
    static constexpr float kEpsilon = 0.0055f;
    static constexpr float kEarPanNeutral = 0.5f;
    static constexpr float kDirectionThreshold = 30.0f;
    static constexpr float kNoPreviousDistance = -999.0f;

    // twist may be null (graph head-look only); the controller owns it. reports (may be null)
    // receives a line whenever the target changes.
    JVRHeadlookController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                          ZKURefCountedPtr<IZKHeadlookInfo> record, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                          IZKUTimekeeper const& time, ZKHavokHeadLookTwist* twist, ISALReportWriter* reports);
    ~JVRHeadlookController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    // The record's target, else its ambient target (isAmbient then true), else null.
    IZKEntity const* getCurrentTarget(bool& isAmbient) const;
    eLookAtModeType getLookAtMode() const { return mMode; }
    static float modeSpeedFactor(eLookAtModeType mode);
    static int directionOf(float pan);

private:
    void clearHeadlookTarget(ZKStringToken const& name);
    void clearAmbientHeadlookTarget(ZKStringToken const& name);
    void trackTarget(IZKEntity const& self, IZKEntity const& target);
    void smoothLookAtPoint(ZKUVector3 const& point, float k);
    void doHeadLook(IZKEntity const& self);
    void turnHead(ZKUTransform const& world, float speed, bool returnToRest);
    void reportTarget(IZKEntity const* target) const;

    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKHeadlookInfo> mRecord;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    IZKUTimekeeper const& mTime;
    ISALReportWriter* mpReports;
    ZKUVector2 mPreviousPanTilt{0.5f, 0.5f};
    ZKUVector2 mPanTilt;
    std::unique_ptr<ZKHavokHeadLookTwist> mTwist;
    ZKUVector3 mSmoothed;
    ZKUVector3 mLevel;
    ZKUVector3 mTrend;
    bool mTargetChanged = false;
    float mPreviousDistance = kNoPreviousDistance;
    // Weak: a freed target must not compare equal to a new one made in its place.
    ZKUSafeHandledPtr<IZKEntity const> mPreviousTarget;
    eLookAtModeType mMode = kMovingTarget;
    bool mEnabled = true;
};
