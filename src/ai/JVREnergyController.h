#pragma once
#include "ai/JVRBaselineDrift.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/ZKNeedTypeEnum.h"

class IZKBehaviorComponent;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUTimekeeper;
class ISALReportWriter;

// An animal's energy ("Energy", 0..1): it drifts toward "EnergyBaseline", which may follow the
// hunger or play need for a while, and gives the graph the energy and a two-step level. Each
// setting starts with the baseline at one half.
class JVREnergyController final : public ZKController
{
public:
    static constexpr float kHalf = 0.5f;

    // graph may be null; reports (may be null) gets a line at each change of level.
    JVREnergyController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                        IZKPropertyMap& variableTable, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                        IZKUTimekeeper const& time, IZKErrorHandler& errors, ISALReportWriter* reports);

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    // 0 up to one half, 1 above.
    static int levelOf(float energy) { return energy <= kHalf ? 0 : 1; }

private:
    void updateEnergy();
    void updateEnergyLevelInHavok();
    float tuning(ZKPropertyKey const& key) const;
    void processValueMessage(unsigned int type, IZKPropertyMap const& map);
    void processDeltaMessage(IZKPropertyMap const& map);
    void lockBaselineToNeed(IZKPropertyMap const& map);
    void report(char const* what) const;

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    IZKPropertyMap& mVariableTable;
    IZKUTimekeeper const& mTime;
    ISALReportWriter* mpReports;
    float mDetached[2] = {};
    JVRBaselineDrift mDrift;
    float const* mpHunger;
    float const* mpPlay;
    ZKNeedTypeEnum::eNeedTypeEnum const* mpTopNeed;
    ZKNeedTypeEnum::eNeedTypeEnum mBaselineSource = ZKNeedTypeEnum::kNone;
    bool mLocked = false;
    // The level last sent, for graphs that cannot give it back.
    int mLastLevel = 0;
    ZKStringToken const mEnergyVariable{"Energy"};
    ZKStringToken const mLevelVariable{"EnergyLevel"};
};
