#pragma once
#include "ai/IJVRAISubControllerFactory.h"
#include "entity/ZKPerceptionInfoFactory.h"

#include <memory>

class IZKBehavioralAttachmentManager;
class IZKErrorHandler;
class IZKInteractionManager;
class IZKNavigationManager;
class IZKSettingManager;
class IZKUResourceManager;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ISALReportWriter;
class JVRPerformancePointManager;
class ZKInstanceCappedEntityManager;

// Makes the perception row of a setting's animals: each animal's perception controller with its
// attention model. Its droppings manager, shared by the setting's animals, is capped by
// "Economy/Inventory/Poop.xml" ("MaxDrops" over the descriptions of "PropertyVectorValue"); a file
// that is missing or has no "MaxDrops" caps them at 0, reported. An animal without
// "BehaviorComponent", "HeadlookInfo" or "MovementInfo" gets no perception, reported.
class JVRPerceptionControllerFactory final : public IJVRAISubControllerFactory
{
public:
    static constexpr char const* kPoopFile = "Economy/Inventory/Poop.xml";

    struct Services
    {
        IZKUTimekeeper const& time;
        IZKSettingManager& settings;
        IZKUResourceManager& resources;
        IZKInteractionManager& interactions;
        IZKNavigationManager& navigation;
        IZKUGUIDGenerator& guids;
        JVRPerformancePointManager& performancePoints;
        IZKErrorHandler& errors;
        // May be null: the perception and attention lines are then not written.
        ISALReportWriter* reports;
        // Null where no behaviour attachments stand: nothing is then known to hold anything.
        IZKBehavioralAttachmentManager const* attachments = nullptr;
    };

    JVRPerceptionControllerFactory(IZKUMessageHandler& bus, Services const& services);
    ~JVRPerceptionControllerFactory() override;

    IZKUpdateable* createController(Args const& args) override;

    ZKInstanceCappedEntityManager& getPoopManager() { return *mPoop; }
    int getMaxDrops() const { return mMaxDrops; }

private:
    void createPoopManager();

    IZKUMessageHandler& mBus;
    Services mServices;
    ZKPerceptionInfoFactory mRecords;
    std::unique_ptr<ZKInstanceCappedEntityManager> mPoop;
    int mMaxDrops = 0;
};
