#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKController.h"
#include "logic/tasks/ZKAAchievementEventSender.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKNeedTypeEnum.h"

class IZKBehaviorComponent;
class IZKHeadlookInfo;
class IZKInteractionManager;
class IZKPropertyMap;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKPerceptionInfo;
class ZKPerceptionInfoContainer;

// The bookkeeping around an animal's performance at the point in its performance-point slot:
// "InitiatePerformance" engages the point, begins the interactions with the point and its parent,
// points the head at the parent when the point asks and sends "StartPerformance";
// "TerminatePerformance" pays the point's adjustments and hearts (the point's reward times the
// live weight of the need it satisfies, truncated; a negative reward pays none) when the table's
// "BehaviorSucceeded" holds, then ends the interactions and disengages. A performance not ended
// within 60 s is dropped without pay and the graph gets "Idle". It also forwards object reactions
// and interactions that the graph of the engaged point's parent raises, and begins eating the food
// in the food slot on "BeginEatingPerformance".
class JVRPerformanceController final : public ZKController
{
public:
    static constexpr float kTimeOut = 60.0f;
    // Adjustments up to this size are not sent.
    static constexpr float kEpsilon = 0.0055f;

    struct Services
    {
        IZKInteractionManager& interactions;
        IZKUTimekeeper const& time;
        // May be null: no "performed" lines then.
        ISALReportWriter* reports = nullptr;
    };

    JVRPerformanceController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                             ZKURefCountedPtr<ZKPerceptionInfoContainer> records, IZKPropertyMap& variableTable,
                             Services const& services);
    ~JVRPerformanceController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    // Negative while no performance runs.
    float getPerformanceTimer() const { return mTimer; }

private:
    using Type = ZKEntityInteractionType::eInteractionType;

    // The performance-point record when it names a behaviour other than "Idle"; else null.
    ZKPerceptionInfo* performancePoint() const;
    void initiatePerformance();
    void terminatePerformance();
    void adjustSuccessfulPerformanceData(ZKPerceptionInfo const& record);
    void adjustAnimalVariable(float amount, ZKNeedTypeEnum::eNeedTypeEnum need, unsigned int messageType);
    void triggerHearts(unsigned int hearts);
    void doPerformanceTerminationTasks(ZKPerceptionInfo& record);
    void sendInteractionEvent(unsigned int messageType, ZKEntityHandle const& other, Type type);
    void setCheckPerformanceInteraction(bool on);
    void sendGraphEvent(ZKStringToken const& event) const;
    // The message's "FirstEntity" is the engaged point's parent.
    bool checkPropMapEntity(ZKUMessage const& message) const;
    void triggerObjectInteraction(ZKUMessage const& message);
    void beginEating();

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mRecords;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    ZKURefCountedPtr<IZKHeadlookInfo> mHeadlook;
    IZKPropertyMap& mVariableTable;
    Services mServices;
    ZKURefCountedPtr<IZKPropertyMap> mAchievementData;
    ZKAAchievementEventSender mAchievements;
    ZKURefCountedPtr<IZKPropertyMap> mNeedAdjust;
    ZKURefCountedPtr<IZKPropertyMap> mInteraction;
    float const* mHungerWeight;
    float const* mPlayWeight;
    float const* mRestWeight;
    float mTimer = -1.0f;
};
