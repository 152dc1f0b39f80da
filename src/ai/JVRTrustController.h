#pragma once
#include "ai/JVRBaselineDrift.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "property/keys/ZKPropertyKey.h"

class IZKBehaviorComponent;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUTimekeeper;
class ISALReportWriter;

// An animal's trust in the player ("Trust", 0..1): it drifts toward "TrustBaseline", maps to three
// levels that drive the graph and the emote sound switch, reports full trust, and every ten
// seconds (and at each setting's start) sets its baseline from the hearts the animal has earned.
class JVRTrustController final : public ZKController
{
public:
    static constexpr float kFearfulTrustThreshold = 0.3f;
    static constexpr float kCuriousTrustThreshold = 0.7f;
    static constexpr float kLongTermPeriod = 10.0f;

    // graph may be null; reports (may be null) gets a line at each change of level.
    JVRTrustController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                       IZKPropertyMap& variableTable, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                       IZKUTimekeeper const& time, IZKErrorHandler& errors, ISALReportWriter* reports);

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    // 0 up to 0.3, 1 up to 0.7, 2 above.
    static int levelOf(float trust);

private:
    void updateTrustLevelInHavok();
    void setTrust(float value);
    float getPersonalityTrust() const;
    void adjustLongTermTrustBasedOnHearts(bool initial);
    // The float the table holds under key, else fallback.
    float tuning(ZKPropertyKey const& key, float fallback) const;
    void processValueMessage(unsigned int type, IZKPropertyMap const& map);
    void processDeltaMessage(IZKPropertyMap const& map);
    void report(char const* what) const;

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    unsigned int mGUID;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    IZKPropertyMap& mVariableTable;
    IZKUTimekeeper const& mTime;
    ISALReportWriter* mpReports;
    float mDetached[2] = {};
    JVRBaselineDrift mDrift;
    bool mLocked = false;
    float mLongTermTimer = kLongTermPeriod;
    bool mAtMaximum = false;
    // The level last sent, for graphs that cannot give it back.
    int mLastLevel = 0;
    ZKStringToken const mTrustVariable{"Trust"};
    ZKStringToken const mLevelVariable{"TrustLevel"};
};
