#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "property/keys/ZKDataSourceType.h"

#include <vector>

class IZKChangeManager;

// The variables of one data source in a property map of its own or one shared with its creator,
// and the operators that change them (owned).
class ZKAGameStateTracker final : public IZKGameStateTracker
{
public:
    // Starts with a new empty map.
    ZKAGameStateTracker(ZKDataSourceType source, IZKChangeManager& changeManager);
    ZKAGameStateTracker(ZKDataSourceType source, IZKChangeManager& changeManager,
                        ZKURefCountedPtr<IZKPropertyMap> variables);
    ZKAGameStateTracker(ZKAGameStateTracker const&) = delete;
    ZKAGameStateTracker& operator=(ZKAGameStateTracker const&) = delete;
    ~ZKAGameStateTracker() override;

    // Always starts over with a new empty map (a shared one is let go); from version 3 on fills it
    // with the saved "GameStateTrackingData". Reports nothing.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // Stores the live map itself under "GameStateTrackingData": later changes show in map.
    void saveToPropertyMap(IZKPropertyMap& map) override;
    ZKURefCountedConstPtr<IZKPropertyMap> getGameStateVariables() const override { return mVariables; }
    void addOperator(IZKGameStateOperator* op) override;
    void setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value) override;
    using IZKGameStateTracker::setVariable;
    ZKURefCountedPtr<IZKPropertyMap> getNonConstGameStateVariables() override { return mVariables; }
    void variableUpdated(ZKPropertyKey const& key) override;

    ZKDataSourceType getDataSource() const { return mSource; }
    unsigned long getOperatorCount() const { return mOperators.size(); }

private:
    ZKURefCountedPtr<IZKPropertyMap> mVariables;
    IZKChangeManager& mChangeManager;
    ZKDataSourceType mSource;
    std::vector<IZKGameStateOperator*, ZKAllocator<IZKGameStateOperator*, kAllocBucketGeneral>> mOperators;
};
