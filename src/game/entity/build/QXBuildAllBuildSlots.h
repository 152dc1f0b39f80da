#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntityGroup.h"

class IZKPropertyMap;
class IZKSettingManager;

// Furnishes a whole setting on request, only by sending "BuildNextItemInSlot" to the shared build
// handler: "BuildAllSlots" advances every filled slot "BuildableTier" times, one pass a frame
// ("CycleAllBuildSlots"), then fills the empty slots pass after pass ("BuildAllChildSlots"), which
// reaches the child slots of the items just built, until a pass fills nothing. Each pass finds the
// slots afresh, so one destroyed while a pass is queued is skipped.
class QXBuildAllBuildSlots final : public ZKUListener
{
public:
    QXBuildAllBuildSlots(IZKUMessageHandler& bus, IZKSettingManager const& settings);
    ~QXBuildAllBuildSlots() override;
    QXBuildAllBuildSlots(QXBuildAllBuildSlots const&) = delete;
    QXBuildAllBuildSlots& operator=(QXBuildAllBuildSlots const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    // Requests a build in every filled (or every empty) slot; true when any requested slot holds an
    // item afterwards.
    bool findBuildableEntities(bool filled);
    void requestBuild(IZKEntity const& slot);
    void queue(unsigned int type);

    IZKSettingManager const& mSettings;
    ZKURefCountedPtr<IZKPropertyMap> mRequest;
    IZKEntityGroup::EntityList mSlots;
    int mCyclesWanted = 0;
    int mCyclesDone = 0;
};
