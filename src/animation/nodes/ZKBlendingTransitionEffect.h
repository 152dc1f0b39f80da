#pragma once
#include "behaviour/hkbTransitionEffect.h"
#include "hkbase/hkVector4.h"

struct hkbGeneratorSyncInfo;

// What generateInternal needs of the effect for one frame's output.
struct ZKBlendingTransitionEffectGenerateSetup
{
    hkReal m_weight = 0.0f;
    bool m_ignoreFromWorldFromModel = false;
    bool m_interpolatePosition = false;
    bool m_interpolateDirection = false;
    hkVector4 m_startPositionWS;
    hkVector4 m_startDirectionWS;
    hkVector4 m_endPositionWS;
    hkVector4 m_endDirectionWS;
};

// The engine's transition effect: blends the pose of the state being left into that of the state being
// entered over duration, along a blend curve, optionally keeping the two in step, and can carry the
// character's ribcage to endPositionWS and turn it to face endDirectionWS by the end of the blend.
class ZKBlendingTransitionEffect : public hkbTransitionEffect
{
public:
    enum ZKFlagBits : hkUint16
    {
        FLAG_NONE = 0,
        FLAG_IGNORE_FROM_WORLD_FROM_MODEL = 1,
        FLAG_SYNC = 2,
    };

    enum EndMode : hkInt8
    {
        END_MODE_NONE = 0,
        END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR = 1,
        END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR = 2,
    };

    // Opposite start and end directions are pulled apart by this much so the turn has a side.
    static constexpr hkReal kOppositeNudge = 0.05f;

    ZKBlendingTransitionEffect() = default;
    ZKBlendingTransitionEffect(hkReal duration, hkUint16 flags, hkInt8 endMode);

    // A node with these settings and a fresh state.
    ZKBlendingTransitionEffect* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void deactivate(hkbContext const& context) override;
    int getNumChildren(int flags) const override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    bool canRecycleOutput() const override { return m_fromGenerator == m_toGenerator; }
    void updateSync(hkbContext const& context) override;

    bool isDone() override;
    void setFromGenerator(hkbGenerator* fromGenerator) override { m_fromGenerator = fromGenerator; }
    void setToGenerator(hkbGenerator* toGenerator) override { m_toGenerator = toGenerator; }
    hkReal getFromGeneratorBlendOutTime() override { return m_duration; }
    hkReal getToGeneratorBlendInTime() override { return m_duration; }
    bool isSyncable() const;
    bool hasToGeneratorBeenActivatedInThisFrame() const { return m_timeInTransition == 0.0f; }
    bool useFromGeneratorToSyncOnly() const { return m_timeInTransition + m_timeRemaining <= 0.0f; }
    hkbGeneratorSyncInfo const& getFromGeneratorSyncInfo() const;
    hkReal getTransitionDuration() const { return m_duration; }
    bool isFirstFrame() const { return m_timeInTransition == 0.0f; }

    void preGenerate(ZKBlendingTransitionEffectGenerateSetup& setup, hkReal timeOffset) const;
    void updateTimeRemaining(hkReal duration, hkbGeneratorSyncInfo const& syncInfo);

    hkReal m_duration = 0.0f;
    hkReal m_toGeneratorStartTimeFraction = 0.0f;
    hkUint16 m_flags = FLAG_NONE;
    hkInt8 m_endMode = END_MODE_NONE;
    hkInt8 m_blendCurve = 0;
    hkVector4 m_endPositionWS;
    hkVector4 m_endDirectionWS{0.0f, 0.0f, 1.0f, 0.0f};
    bool m_enableInterpolatePosition = false;
    bool m_enableInterpolateDirection = false;
    hkbGenerator* m_fromGenerator = nullptr;
    hkbGenerator* m_toGenerator = nullptr;
    hkReal m_timeRemaining = 0.0f;
    hkReal m_timeInTransition = 0.0f;
    bool m_isClone = false;
    bool m_applySelfTransition = false;
    // Cleared by the (const) generate once a frame went out.
    mutable bool m_firstFrameInTransition = false;
    hkVector4 m_startPositionWS;
    hkVector4 m_startDirectionWS{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 m_cachedStartPositionWS;
    hkVector4 m_cachedStartDirectionWS{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 m_cachedEndPositionWS;
    hkVector4 m_cachedEndDirectionWS{0.0f, 0.0f, 1.0f, 0.0f};
    hkReal m_ribcageOffset = 0.0f;

private:
    void syncWithBothGenerators(hkbContext const& context);
};
