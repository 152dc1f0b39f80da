/*
 * Runs an animal's performance at a performance point from start to end and pays for it. Messages
 * drive it: a start marks the point's record as engaged, announces the interaction and starts a
 * timer, and a termination rewards the animal if the behaviour succeeded and then undoes the
 * start. update ends a performance that runs too long through the same cleanup, but without
 * rewards. The engaged flag on the shared record ties these paths together, so whichever ending
 * comes first makes the other do nothing. Eating is only announced here and uses neither the flag
 * nor the timer.
 */
#include "ai/JVRPerformanceController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <cmath>
#include <utility>

namespace
{
ZKStringToken const kJVRPerformanceIdle("Idle");
ZKStringToken const kJVRPerformanceReactToObject("ReactToObject");
char16_t const kJVRPerformanceHearts[] = u"particles/HeartFeedback_Medium.psys";
// Needs static lifetime because controllers keep a pointer to it when the table has no weight.
float const kJVRPerformanceNoWeight = 0.0f;

// Returns a pointer so that the weight can be read at payout instead of copied now. The table's
// entry must therefore outlive the controller. A weight missing at this moment stays 0 for this
// controller, even if it is added later.
float const* jvrPerformanceWeight(IZKPropertyMap const& table, ZKPropertyKey const& key)
{
    float const* const found = table.getPropertyPointerConst<float>(key);
    return found != nullptr ? found : &kJVRPerformanceNoWeight;
}

// Gives a null component when the entity is gone or lacks the key, which is why mGraph and
// mHeadlook are tested before each use.
template <class T> T jvrPerformanceComponent(ZKEntityHandle const& entity, ZKPropertyKey const& key)
{
    IZKEntity const* const animal = entity.getConst();
    auto const* const held = animal != nullptr ? animal->getCheckedPointer<T>(key) : nullptr;
    return held != nullptr ? *held : T();
}
} // namespace

JVRPerformanceController::JVRPerformanceController(IZKUMessageHandler& bus, unsigned int id,
                                                   ZKEntityHandle const& entity,
                                                   ZKURefCountedPtr<ZKPerceptionInfoContainer> records,
                                                   IZKPropertyMap& variableTable, Services const& services)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mRecords(std::move(records)),
      mGraph(jvrPerformanceComponent<ZKURefCountedPtr<IZKBehaviorComponent>>(entity, kBehaviorComponentToken)),
      mHeadlook(jvrPerformanceComponent<ZKURefCountedPtr<IZKHeadlookInfo>>(entity, kHeadlookInfoToken)),
      mVariableTable(variableTable), mServices(services),
      mAchievementData(ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI)),
      mAchievements(bus, mAchievementData),
      mNeedAdjust(ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI)),
      mInteraction(ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI)),
      mHungerWeight(jvrPerformanceWeight(variableTable, kHungerNeedToken)),
      mPlayWeight(jvrPerformanceWeight(variableTable, kPlayNeedToken)),
      mRestWeight(jvrPerformanceWeight(variableTable, kRestNeedToken))
{
    if (mAchievementData)
    {
        // The three maps are made once and reused for later messages. The first entity is this
        // animal throughout, so it is set only here, while the other entries are rewritten before
        // a send.
        mAchievementData->setProperty(kFirstEntityToken, mEntity, JVRAllocBuckets::kAI);
    }
    if (mNeedAdjust)
    {
        mNeedAdjust->setProperty(kVarValueFloatToken, 0.0f, JVRAllocBuckets::kAI);
        mNeedAdjust->setProperty(kNeedToAdjustToken, ZKNeedTypeEnum::kNone, JVRAllocBuckets::kAI);
    }
    if (mInteraction)
    {
        mInteraction->setProperty(kFirstEntityToken, mEntity, JVRAllocBuckets::kAI);
        mInteraction->setProperty(kSecondEntityToken, ZKEntityHandle::Null, JVRAllocBuckets::kAI);
        mInteraction->setProperty(kEntityInteractionTypeToken, static_cast<int>(ZKEntityInteractionType::kPerform),
                                  JVRAllocBuckets::kAI);
    }
    unsigned int const guid = mEntity.getGUID();
    // Messages targeted at this animal's GUID need no further check. The two object triggers are
    // subscribed without a target, so their handlers must find out from the payload whether this
    // animal is concerned.
    bus.subscribeToTargetedMessage(guid, JVRMsg::InitiatePerformance, &getListener());
    bus.subscribeToTargetedMessage(guid, JVRMsg::TerminatePerformance, &getListener());
    bus.subscribeToMessage(ZKAMsg::TriggerObjectReaction, &getListener());
    bus.subscribeToMessage(ZKAMsg::TriggerObjectInteraction, &getListener());
    bus.subscribeToTargetedMessage(guid, ZKAMsg::BeginEatingPerformance, &getListener());
}

JVRPerformanceController::~JVRPerformanceController() = default;

void JVRPerformanceController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == JVRMsg::InitiatePerformance)
    {
        initiatePerformance();
    }
    else if (type == JVRMsg::TerminatePerformance)
    {
        terminatePerformance();
    }
    else if (type == ZKAMsg::TriggerObjectReaction)
    {
        // Here the payload's first entity has to be the parent of the engaged point; for the
        // interaction trigger below it has to be the animal itself.
        if (checkPropMapEntity(message))
        {
            sendGraphEvent(kJVRPerformanceReactToObject);
        }
    }
    else if (type == ZKAMsg::TriggerObjectInteraction)
    {
        triggerObjectInteraction(message);
    }
    else if (type == ZKAMsg::BeginEatingPerformance)
    {
        beginEating();
    }
}

// Filters out points with nothing to perform: an empty event or "Idle" counts as no point.
// Handlers that read the record directly skip this filter and depend on the engaged flag instead.
ZKPerceptionInfo* JVRPerformanceController::performancePoint() const
{
    ZKPerceptionInfo* const record =
        mRecords ? mRecords->getPerceptionInfo(ePerceptionInfo_PerformancePoint) : nullptr;
    if (record == nullptr || record->behaviorEvent.empty() || record->behaviorEvent == kJVRPerformanceIdle)
    {
        return nullptr;
    }
    return record;
}

void JVRPerformanceController::initiatePerformance()
{
    ZKPerceptionInfo* const record = performancePoint();
    if (record == nullptr)
    {
        return;
    }
    record->setEngagedByMe(true);
    // Zero starts the timeout clock; a negative value means that no performance is being timed.
    mTimer = 0.0f;
    if (record->headlookAtParent && mHeadlook)
    {
        mHeadlook->setTarget(record->parent);
    }
    // Two interactions are opened, one with the point and one with its parent.
    // doPerformanceTerminationTasks closes both, so a change to one place needs the same change in
    // the other.
    sendInteractionEvent(ZKAMsg::BeginEntityInteraction, record->object, ZKEntityInteractionType::kPerform);
    record->interacting = true;
    sendInteractionEvent(ZKAMsg::BeginEntityInteraction, record->parent, ZKEntityInteractionType::kPerform);
    mAchievements.sendAchievementEventWithPerceptionInfo(ZKAMsg::StartPerformance, *record);
    setCheckPerformanceInteraction(true);
}

void JVRPerformanceController::terminatePerformance()
{
    ZKPerceptionInfo* const record = performancePoint();
    // A repeated termination, or one that arrives after the timeout has cleaned up, stops here and
    // cannot pay twice.
    if (record == nullptr || !record->isEngagedByMe())
    {
        return;
    }
    // A table without the entry counts as success. Failure skips the rewards but not the cleanup.
    if (mVariableTable.getPropertyConst<bool>(kBehaviorSucceededToken, true))
    {
        adjustSuccessfulPerformanceData(*record);
    }
    doPerformanceTerminationTasks(*record);
}

void JVRPerformanceController::adjustSuccessfulPerformanceData(ZKPerceptionInfo const& record)
{
    mAchievements.sendAchievementEventWithPerceptionInfo(ZKAMsg::EndPerformance, record);
    // Trust and energy have message types of their own and pass no need. The three needs share one
    // message type and are told apart by the need in the payload.
    adjustAnimalVariable(record.trustAdjustment, ZKNeedTypeEnum::kNone, JVRMsg::AdjustEntityTrust);
    adjustAnimalVariable(record.energyAdjustment, ZKNeedTypeEnum::kNone, JVRMsg::AdjustEntityEnergy);
    adjustAnimalVariable(record.hungerAdjustment, ZKNeedTypeEnum::kHunger, JVRMsg::AdjustNeed);
    adjustAnimalVariable(record.restAdjustment, ZKNeedTypeEnum::kRest, JVRMsg::AdjustNeed);
    adjustAnimalVariable(record.playAdjustment, ZKNeedTypeEnum::kPlay, JVRMsg::AdjustNeed);
    // Read after the adjustments have been sent, so a change that a listener makes to the table
    // during those sends counts in the payout. A point that satisfies none of the three needs pays
    // no hearts.
    float const weight = record.needSatisfied == ZKNeedTypeEnum::kHunger ? *mHungerWeight
                         : record.needSatisfied == ZKNeedTypeEnum::kPlay ? *mPlayWeight
                         : record.needSatisfied == ZKNeedTypeEnum::kRest ? *mRestWeight
                                                                         : 0.0f;
    // A negative reward is no debt: it pays nothing.
    float const hearts = static_cast<float>(record.heartReward > 0 ? record.heartReward : 0) * weight;
    // The fraction is dropped: a reward of 5 at weight 0.5 gives 2.5 and pays 2, and a reward of 1
    // pays 0. Testing for above zero first keeps a negative product out of the unsigned
    // conversion, which would be undefined.
    unsigned int const paid = hearts > 0.0f ? static_cast<unsigned int>(hearts) : 0u;
    triggerHearts(paid);
    ZKString line;
    line.printf("performed %s (+%u hearts)", record.behaviorEvent.getStr().c_str(), paid);
    jvrReportAI(mServices.reports, mEntity, line.c_str());
}

// Amounts within kEpsilon of zero send nothing, so a point that declares no adjustments causes no
// messages.
void JVRPerformanceController::adjustAnimalVariable(float amount, ZKNeedTypeEnum::eNeedTypeEnum need,
                                                    unsigned int messageType)
{
    if (std::fabs(amount) <= kEpsilon || !mNeedAdjust)
    {
        return;
    }
    // Both entries are written each time because the map still holds those of the previous
    // adjustment.
    mNeedAdjust->setProperty(kVarValueFloatToken, amount, JVRAllocBuckets::kAI);
    mNeedAdjust->setProperty(kNeedToAdjustToken, need, JVRAllocBuckets::kAI);
    mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKPropertyMapMessage(messageType, mNeedAdjust));
}

// The particle effect is sent once whatever the count; the number of hearts travels only in the
// EarnedHearts message.
void JVRPerformanceController::triggerHearts(unsigned int hearts)
{
    if (hearts == 0)
    {
        return;
    }
    ZKUTransform head;
    // The effect is placed at the head bone if there is a graph, else at the animal's own
    // transform, and at a default transform if the animal is gone too.
    if (mGraph)
    {
        head = mGraph->getHeadBoneTransform();
    }
    else if (IZKEntity const* const animal = mEntity.getConst())
    {
        head = animal->getWorldTransform();
    }
    mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(head, ZKUResourceName(kJVRPerformanceHearts), false));
    ZKPropertyMapMessage earned(ZKAMsg::EarnedHearts, ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (ZKURefCountedPtr<IZKPropertyMap> const payload = earned.getVal())
    {
        payload->setProperty(kEntityHandleToken, mEntity, kAllocBucketGeneral);
        payload->setProperty(kIntValueToken, static_cast<int>(hearts), kAllocBucketGeneral);
        mBus.dispatchMessage(earned);
    }
}

// Shared by normal termination and timeout. It undoes initiatePerformance and leaves the record
// ready to be engaged again.
void JVRPerformanceController::doPerformanceTerminationTasks(ZKPerceptionInfo& record)
{
    setCheckPerformanceInteraction(false);
    sendInteractionEvent(ZKAMsg::EndEntityInteraction, record.parent, ZKEntityInteractionType::kPerform);
    sendInteractionEvent(ZKAMsg::EndEntityInteraction, record.object, ZKEntityInteractionType::kPerform);
    record.interacting = false;
    record.setEngagedByMe(false);
    // Only a point that turned the head clears the target, so a look target set by something else
    // survives other performances.
    if (record.headlookAtParent && mHeadlook)
    {
        mHeadlook->setTarget(ZKEntityHandle::Null);
    }
    mTimer = -1.0f;
}

// Does nothing once the animal is no longer valid. The type is written on each call because
// beginEating sends kEat through the same map that performances use with kPerform.
void JVRPerformanceController::sendInteractionEvent(unsigned int messageType, ZKEntityHandle const& other, Type type)
{
    if (!mEntity.isValid() || !mInteraction)
    {
        return;
    }
    mInteraction->setProperty(kSecondEntityToken, other, JVRAllocBuckets::kAI);
    mInteraction->setProperty(kEntityInteractionTypeToken, static_cast<int>(type), JVRAllocBuckets::kAI);
    mBus.dispatchMessage(ZKPropertyMapMessage(messageType, mInteraction));
}

void JVRPerformanceController::setCheckPerformanceInteraction(bool on)
{
    if (IZKEntity* const animal = mEntity.operator->())
    {
        animal->setProperty(kCheckPerformanceInteractionToken, on, kAllocBucketGeneral);
    }
}

void JVRPerformanceController::sendGraphEvent(ZKStringToken const& event) const
{
    if (mGraph)
    {
        mGraph->addEvent(event);
    }
}

// Does nothing while the timer is negative. The limit itself still counts as in time; only a value
// above kTimeOut ends the performance.
void JVRPerformanceController::update()
{
    if (mTimer < 0.0f)
    {
        return;
    }
    mTimer += mServices.time.getFrameDeltaInSeconds();
    if (mTimer <= kTimeOut)
    {
        return;
    }
    ZKPerceptionInfo* const record = performancePoint();
    if (record != nullptr && record->isEngagedByMe())
    {
        doPerformanceTerminationTasks(*record);
        // The graph is told to go idle only on this path; terminatePerformance sends it no event.
        sendGraphEvent(kJVRPerformanceIdle);
    }
    // Also reached when the record is gone or no longer engaged, so the timeout is not tried again
    // on each later frame.
    mTimer = -1.0f;
}

bool JVRPerformanceController::checkPropMapEntity(ZKUMessage const& message) const
{
    auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (map == nullptr || !map->getVal())
    {
        return false;
    }
    ZKEntityHandle const& first = map->getVal()->getPropertyConst<ZKEntityHandle>(kFirstEntityToken, ZKEntityHandle::Null);
    ZKPerceptionInfo const* const record =
        mRecords ? mRecords->getPerceptionInfo(ePerceptionInfo_PerformancePoint) : nullptr;
    // The zero test matters because a point without a parent also has GUID 0, and an empty payload
    // entity would otherwise match it.
    return first.getGUID() != 0 && record != nullptr && record->isEngagedByMe() &&
           record->parent.getGUID() == first.getGUID();
}

void JVRPerformanceController::triggerObjectInteraction(ZKUMessage const& message)
{
    auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (map == nullptr || !map->getVal())
    {
        return;
    }
    ZKEntityHandle const& first = map->getVal()->getPropertyConst<ZKEntityHandle>(kFirstEntityToken, ZKEntityHandle::Null);
    ZKPerceptionInfo const* const record =
        mRecords ? mRecords->getPerceptionInfo(ePerceptionInfo_PerformancePoint) : nullptr;
    // Other animals' triggers arrive here too and are dropped by the first comparison. A point
    // without a parent has no interaction to look up.
    if (first.getGUID() != mEntity.getGUID() || record == nullptr || !record->isEngagedByMe() ||
        record->parent.getGUID() == 0)
    {
        return;
    }
    // No interaction is created here: if none is found between the animal and the parent, the
    // trigger has no effect.
    if (IZKEntityInteraction* const running = mServices.interactions.find(
            mEntity, record->parent, ZKEntityInteractionType::kPerform, ZKEntityInteractionType::kClaim))
    {
        running->handleInteractionRunning();
    }
}

// Needs a food record with an object. As mTimer is left alone, the timeout in update does not
// cover eating.
void JVRPerformanceController::beginEating()
{
    ZKPerceptionInfo* const food = mRecords ? mRecords->getPerceptionInfo(ePerceptionInfo_Food) : nullptr;
    if (food == nullptr || food->object.getGUID() == 0)
    {
        return;
    }
    sendInteractionEvent(ZKAMsg::BeginEntityInteraction, food->object, ZKEntityInteractionType::kEat);
    food->interacting = true;
}
