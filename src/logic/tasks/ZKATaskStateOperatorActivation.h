#pragma once
#include "core/file/ZKUResourceName.h"
#include "logic/tasks/IZKATaskActivation.h"
#include "property/keys/ZKDataSourceType.h"

class IZKUResourceManager;
class ZKAGameStateTrackingSystem;

// Installs a tracker with the task's game-state operators for one data source while the task is
// active, and removes that source's tracker when it stops.
class ZKATaskStateOperatorActivation final : public IZKATaskActivation
{
public:
    ZKATaskStateOperatorActivation(IZKUResourceManager const& resources, ZKAGameStateTrackingSystem& tracking,
                                   ZKDataSourceType source, ZKUResourceName const& operatorsName)
        : mResources(resources), mTracking(tracking), mSource(source), mOperatorsName(operatorsName)
    {
    }

    void activate() override;
    // Removes the source's tracker whoever installed it.
    void deactivate() override;

private:
    IZKUResourceManager const& mResources;
    ZKAGameStateTrackingSystem& mTracking;
    ZKDataSourceType mSource;
    ZKUResourceName mOperatorsName;
};
