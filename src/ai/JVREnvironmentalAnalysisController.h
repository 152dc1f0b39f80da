#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUpdateable.h"
#include "physics/havok/ZKEnvironmentSampler.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;

// Watches the ground ahead of a moving animal: once a second it samples the path ahead and, when
// two samplings in a row agree that the first stretches rise, drop or slope, tells the animal
// "ApproachingTerrainVertDown"; then it keeps quiet for five seconds.
class JVREnvironmentalAnalysisController final : public IZKUpdateable
{
public:
    static constexpr float kCooldown = 5.0f;
    static constexpr float kSamplingPeriod = 1.0f;
    // The sampler's probes: first probe ahead, height above the feet, step, range, angles (rad).
    static constexpr float kStartDistance = 0.5f;
    static constexpr float kProbeHeight = 0.1f;
    static constexpr float kStepLength = 1.0f;
    static constexpr float kRange = 3.0f;
    static constexpr float kSlopeAngle = 0.05f;
    static constexpr float kSteepAngle = 2.6f;

    // "CurrentlyMoving" is read from the variable table, which must outlive the controller.
    JVREnvironmentalAnalysisController(IZKUTimekeeper const& time, ZKEntityHandle const& entity,
                                       IZKPropertyMap const& variableTable, IZKUMessageHandler& handler,
                                       hkpWorld& world, IZKEntityMgr const& entities);

    void update() override;
    // Whether the first or second stretch ahead is neither missing nor level.
    bool environmentChanging() const;

private:
    IZKUTimekeeper const& mTime;
    ZKEntityHandle mEntity;
    IZKUMessageHandler& mHandler;
    ZKEnvironmentSampler mSampler;
    float mCooldown = kCooldown;
    float mSamplingTimer = kSamplingPeriod;
    bool const& mCurrentlyMoving;
};
