/*
 * Decides what an animal attends to by scoring perceived records against a fixed set of slots and
 * installing the winners in the perception container. Each update has two halves: run rescores
 * part of the slots into the best-score arrays, and finalize compares those arrays with the
 * present occupants, picks the attention target and steers the headlook. The arrays keep their
 * values between frames, so slots not rescored take part with older results. Messages change the
 * filters, tracking, preferred headlook and distance scale that the following update then uses.
 */
#include "ai/JVRAttentionModel.h"

#include "ai/IJVRInterestEvaluator.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRInterestEvaluator.h"
#include "ai/JVRInterestMessage.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropertyEnumNames.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The container is used without a test from the body's first line on, so it must not be null,
// while headlook may be.
JVRAttentionModel::JVRAttentionModel(IZKUMessageHandler& bus, ZKEntityHandle const& entity,
                                     IZKUTimekeeper const& time,
                                     ZKURefCountedPtr<ZKPerceptionInfoContainer> container,
                                     ZKURefCountedPtr<IZKBehaviorComponent> behaviour,
                                     ZKURefCountedPtr<IZKHeadlookInfo> headlook,
                                     IZKPropertyMap& variableTable, IZKInteractionManager& interactions,
                                     JVRPerformancePointManager const& performancePoints,
                                     ISALReportWriter* reports)
    : ZKUListener(bus), mBus(bus), mFactories(interactions, time, variableTable), mEvaluators(mFactories),
      mOccupantScores(kNumSlots, -1.0f), mBestScores(kNumSlots, 0.0f), mBestRecords(kNumSlots, nullptr),
      mEntity(entity), mTime(time), mVariableTable(variableTable), mContainer(container),
      mBehaviour(behaviour), mHeadlook(headlook), mContext{entity, behaviour, container, performancePoints},
      mpReports(reports)
{
    mContext.pointOfInterest = container->getPerceptionInfo(ePerceptionInfo_PointOfInterest);
    // The context keeps a pointer to the member, so a scale set later by SettingPlayModeChanged
    // reaches the evaluators without rebinding.
    mContext.distanceScale = &mDistanceScale;
    bindVariables(mContext, variableTable);
    subscribeToMessages();
    setupEvaluators();
    // One map serves each interaction event. The first entity is fixed here, and
    // sendInteractionEvent overwrites the other two entries before each dispatch.
    mInteractionEventMap = ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI);
    mInteractionEventMap->setProperty(kFirstEntityToken, mEntity, JVRAllocBuckets::kAI);
    mInteractionEventMap->setProperty(kSecondEntityToken, ZKEntityHandle::Null, JVRAllocBuckets::kAI);
    mInteractionEventMap->setProperty(kEntityInteractionTypeToken,
                                      static_cast<int>(ZKEntityInteractionType::kNone), JVRAllocBuckets::kAI);
    mPreferredHeadlookStack.reserve(10);
}

JVRAttentionModel::~JVRAttentionModel() = default;

// Binds the context to the table's own storage, so evaluators read current values without a
// lookup. Missing flags and a missing behaviour point at a constant instead, but topNeed stays
// null and must be tested before use.
void JVRAttentionModel::bindVariables(EvaluatorInfo& context, IZKPropertyMap const& variableTable)
{
    // Static, as the context keeps pointers to these after the function returns.
    static bool const noValue = false;
    static ZKHighLevelBehaviors::eHighLevelBehaviors const noBehavior = ZKHighLevelBehaviors::eNullBehavior;
    // Bound with the stored types: reading an enumeration as another type gives a copy that
    // later writes never reach.
    context.topNeed = variableTable.getPropertyPointerConst<ZKNeedTypeEnum::eNeedTypeEnum>(kTopNeedToken);
    bool const* const partial = variableTable.getPropertyPointerConst<bool>(kHasPartialRouteToken);
    context.hasPartialRoute = partial != nullptr ? partial : &noValue;
    bool const* const inWater = variableTable.getPropertyPointerConst<bool>(kInWaterToken);
    context.inWater = inWater != nullptr ? inWater : &noValue;
    auto const* const behavior =
        variableTable.getPropertyPointerConst<ZKHighLevelBehaviors::eHighLevelBehaviors>(
            kCurrentHighLevelBehaviorToken);
    context.currentHighLevelBehavior = behavior != nullptr ? behavior : &noBehavior;
}

void JVRAttentionModel::subscribeToMessages()
{
    unsigned int const guid = mEntity.getGUID();
    for (unsigned int const type :
         {ZKAMsg::EnableAttentionTargetTracking, ZKAMsg::SetMaxAttentionTargetTrackingAngle,
          JVRMsg::StartLookingAtTarget, ZKAMsg::LookAtPlayer, ZKAMsg::ClearHeadlook,
          JVRMsg::AddRequiredAttentionTypes, JVRMsg::RemoveRequiredAttentionTypes,
          JVRMsg::ClearRequiredAttentionTypes, JVRMsg::AddExcludedAttentionTypes,
          JVRMsg::RemoveExcludedAttentionTypes, JVRMsg::ClearExcludedAttentionTypes,
          JVRMsg::SetPreferredHeadlookType, JVRMsg::PopPreferredHeadlookType,
          JVRMsg::ForcePerceptionSlotIntoPerceptionSlot, JVRMsg::TopNeedIsCritical})
    {
        mBus.subscribeToTargetedMessage(guid, type, this);
    }
    // Subscribed without a GUID, so one dispatch reaches each model that listens,
    // EnableAttentionModel included.
    for (unsigned int const type :
         {JVRMsg::PlayerIsInteractingWithEntity, JVRMsg::EnableAttentionModel, ZKAMsg::EntityAddedToWorld,
          ZKAMsg::EntityRemovedFromWorld, ZKAMsg::SettingPlayModeChanged, JVRMsg::WorldWasTouched})
    {
        mBus.subscribeToMessage(type, this);
    }
}

// The position in the table is the slot number, so the order must follow ePerceptionInfoTypes. An
// entry of -1 leaves its slot without an evaluator. Should kNumSlots grow without a new entry
// here, the added slots would hold 0, which counts as a kind and not as absent.
int JVRAttentionModel::evaluatorKindOf(unsigned int slot)
{
    static int const kinds[kNumSlots] = {
        JVRInterestEvaluatorFactoryTypes::kIncomingObject,
        JVRInterestEvaluatorFactoryTypes::kWorldTouch,
        JVRInterestEvaluatorFactoryTypes::kSolicitPlay,
        JVRInterestEvaluatorFactoryTypes::kReachableLocationNoOtherInteraction,
        JVRInterestEvaluatorFactoryTypes::kTapTarget,
        JVRInterestEvaluatorFactoryTypes::kWorldTouch,
        JVRInterestEvaluatorFactoryTypes::kSolicitPlay,
        JVRInterestEvaluatorFactoryTypes::kSocial,
        JVRInterestEvaluatorFactoryTypes::kAmbient,
        JVRInterestEvaluatorFactoryTypes::kDistance,
        JVRInterestEvaluatorFactoryTypes::kAnimal,
        JVRInterestEvaluatorFactoryTypes::kFleeLocation,
        JVRInterestEvaluatorFactoryTypes::kDistance,
        JVRInterestEvaluatorFactoryTypes::kHideLocation,
        JVRInterestEvaluatorFactoryTypes::kGrazeLocation,
        JVRInterestEvaluatorFactoryTypes::kDrinkLocation,
        JVRInterestEvaluatorFactoryTypes::kSleepLocation,
        -1,
        JVRInterestEvaluatorFactoryTypes::kPerformancePoint,
        JVRInterestEvaluatorFactoryTypes::kPacePoint,
        JVRInterestEvaluatorFactoryTypes::kDistance,
        JVRInterestEvaluatorFactoryTypes::kNeedSatisfier,
        JVRInterestEvaluatorFactoryTypes::kActivePerformancePoint};
    return slot < kNumSlots ? kinds[slot] : -1;
}

void JVRAttentionModel::setupEvaluators()
{
    for (unsigned int slot = 0; slot < kNumSlots; ++slot)
    {
        int const kind = evaluatorKindOf(slot);
        if (kind >= 0)
        {
            mEvaluators.set(
                slot, mFactories.create(static_cast<JVRInterestEvaluatorFactoryTypes::eFactoryTypes>(kind)));
        }
    }
}

void JVRAttentionModel::update(Records const& records, UpdateBits const& updateBits)
{
    // While disabled, update leaves slots, attention times and headlook as they are, though
    // messages are still handled.
    if (!mEnabled)
    {
        return;
    }
    run(records, updateBits);
    finalize();
}

void JVRAttentionModel::run(Records const& records, UpdateBits const& updateBits)
{
    unsigned int const share = kNumSlots / kFramesPerPass;
    unsigned int const first = mPassFrame * share;
    // The last frame of a pass takes the remainder of the division. With 23 slots over 4 frames,
    // for example, the share is 5 and the windows are 0-4, 5-9, 10-14 and 15-22.
    unsigned int const end =
        mPassFrame == kFramesPerPass - 1 ? kNumSlots : std::min(first + share, kNumSlots);
    for (unsigned int slot = 0; slot < kNumSlots; ++slot)
    {
        bool const inWindow = slot >= first && slot < end;
        // A bit vector shorter than the slot count reads as unflagged past its end.
        bool const flagged = slot < updateBits.size() && updateBits[slot];
        // In its window a slot below 9 is rescored without a flag, while the others need one. The
        // preferred headlook slot is rescored on each run, and a world change rescores all slots
        // at once.
        if ((inWindow && (flagged || slot < 9)) ||
            slot == static_cast<unsigned int>(mPreferredHeadlookType) || mWorldChanged)
        {
            checkSlotUpdate(slot, records);
        }
    }
    mPassFrame = (mPassFrame + 1) % kFramesPerPass;
    // Cleared after the loop, so one change causes one full sweep.
    mWorldChanged = false;
}

void JVRAttentionModel::checkSlotUpdate(unsigned int slot, Records const& records)
{
    // Reset before anything can return early, so a slot with no acceptable record ends up without
    // a best. An occupant score of -1 means the occupant was not scored.
    mOccupantScores[slot] = -1.0f;
    mBestScores[slot] = 0.0f;
    mBestRecords[slot] = nullptr;
    auto const type = static_cast<ePerceptionInfoTypes>(slot);
    mContext.slot = type;
    IJVRInterestEvaluator* const evaluator = mEvaluators.get(slot);
    if (evaluator == nullptr)
    {
        return;
    }
    ZKPerceptionInfo* const occupant = mContainer->getPerceptionInfo(type);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        ZKPerceptionInfo* const record = records[i];
        // A record of the animal itself is passed over in each slot.
        if (record->object.getGUID() == mEntity.getGUID() || !checkObjectValidityForSlot(*record, slot))
        {
            continue;
        }
        mContext.object = record;
        // Evaluators see the best record so far, so a score can depend on the order of the
        // records; JVRAmbientEvaluator reads its speed this way.
        mContext.slotBest = mBestRecords[slot];
        mContext.slotOccupant = occupant;
        float const score = evaluator->evaluate(mContext);
        if (record == occupant)
        {
            mOccupantScores[slot] = score;
        }
        // The comparison is strict: a score of 0 wins nothing, and of two equal scores the earlier
        // record stays.
        if (score > mBestScores[slot])
        {
            mBestScores[slot] = score;
            mBestRecords[slot] = record;
        }
    }
    mContext.object = nullptr;
}

bool JVRAttentionModel::checkObjectValidityForSlot(ZKPerceptionInfo const& record, unsigned int slot) const
{
    // Until a record has been perceived for its delay, it qualifies for the Ambient slot at most.
    // With a delay of 2 and 1.5 perceived, the other slots refuse it.
    if (slot != ePerceptionInfo_Ambient && record.timePerceived < record.visibilityDelay)
    {
        return false;
    }
    // A record whose interest bits end before the slot's number has no such interest.
    auto const interest = [&](unsigned int bit)
    { return bit < record.interests.size() && record.interests[bit]; };
    switch (slot)
    {
    case ePerceptionInfo_IncomingObject:
        return record.type == ePerceptionInfo_ScaryToy || record.type == ePerceptionInfo_Food ||
               record.type == ePerceptionInfo_Toy;
    case ePerceptionInfo_HardTouchWorld:
    case ePerceptionInfo_ScaryToy:
    case ePerceptionInfo_Food:
    case ePerceptionInfo_SoftTouchWorld:
    case ePerceptionInfo_Toy:
        return interest(slot);
    case ePerceptionInfo_Social:
    case ePerceptionInfo_Ambient:
        // The required and excluded types apply to these two slots alone; the rest ignore the
        // filter.
        return checkAttentionFilter(record) && interest(slot);
    case ePerceptionInfo_PlayerTarget:
    case ePerceptionInfo_NearestPerformancePoint:
        return record.type == ePerceptionInfo_PerformancePoint;
    case ePerceptionInfo_NeedSatisfyingAmbient:
        // The need is read through the bound pointer, so a changed top need counts from the next
        // rescoring. With no top need bound, nothing qualifies.
        return record.type == ePerceptionInfo_PerformancePoint && mContext.topNeed != nullptr &&
               record.needSatisfied == *mContext.topNeed;
    default:
        return record.type == static_cast<ePerceptionInfoTypes>(slot);
    }
}

bool JVRAttentionModel::checkAttentionFilter(ZKPerceptionInfo const& record) const
{
    if (record.type == ePerceptionInfo_None)
    {
        return false;
    }
    // An empty required list restricts nothing. Exclusion is tested last, so a type on both lists
    // is refused.
    if (!mRequiredTypes.empty() && std::ranges::find(mRequiredTypes, record.type) == mRequiredTypes.end())
    {
        return false;
    }
    return std::ranges::find(mExcludedTypes, record.type) == mExcludedTypes.end();
}

ZKPerceptionInfo* JVRAttentionModel::findAttentionTarget()
{
    for (unsigned int slot = 0; slot < kNumSlots; ++slot)
    {
        auto const type = static_cast<ePerceptionInfoTypes>(slot);
        ZKPerceptionInfo* const occupant = mContainer->getPerceptionInfo(type);
        ZKPerceptionInfo*& best = mBestRecords[slot];
        // The occupant keeps its slot unless the challenger leads by at least 1 percent, which
        // stops two near-equal records from swapping back and forth. An occupant at 0.500 holds
        // against 0.504 (a lead of 0.008) but loses to 0.510 (0.02).
        if (best != nullptr && occupant != nullptr && occupant != best && mOccupantScores[slot] >= 0.0f &&
            (mBestScores[slot] - mOccupantScores[slot]) / mOccupantScores[slot] < 0.01f)
        {
            best = occupant;
        }
        // A flee point is kept when no new one is found, where another slot would be emptied.
        if (slot == ePerceptionInfo_FleePoint && best == nullptr)
        {
            continue;
        }
        if (occupant != best)
        {
            // The leaving record is marked with -1, and the entering one starts at 0.
            if (occupant != nullptr)
            {
                occupant->timeInSlot = -1.0f;
            }
            mContainer->setPerceptionInfo(type, best);
            if (best != nullptr)
            {
                best->timeInSlot = 0.0f;
            }
            reportSlotChange(slot, best);
        }
    }
    ZKPerceptionInfo* const ambient = mBestRecords[ePerceptionInfo_Ambient];
    // The player's record is the fallback when nothing ambient scored; it may be null, and so may
    // the result.
    return ambient != nullptr ? ambient : mContainer->getPerceptionInfo(ePerceptionInfo_Player);
}

void JVRAttentionModel::finalize()
{
    ZKPerceptionInfo* candidate = findAttentionTarget();
    ZKPerceptionInfo* const current = mContainer->getPerceptionInfo(ePerceptionInfo_AttentionTarget);
    // While its record is interacting or engaged, the current target stays the candidate, so no
    // change can start.
    if (current != nullptr && (current->interacting || current->isEngagedByMe()))
    {
        candidate = current;
    }
    float const dt = mTime.getFrameDeltaInSeconds();
    // A negative delay means no countdown is running. A differing candidate draws one, and the
    // change waits until it has run out: a delay of 0.25 at 0.1 per frame passes through 0.15 and
    // 0.05 to -0.05, where the change happens. The candidate taken is the one present then, not
    // the one that started the countdown.
    if (mChangeDelay >= 0.0f)
    {
        mChangeDelay -= dt;
    }
    else if (current != nullptr && candidate != current)
    {
        float const maxDelay =
            mVariableTable.getFloat(kchangeAttentionTargetMaxDelayToken, kDefaultChangeDelay);
        mChangeDelay =
            maxDelay *
            (static_cast<float>(JVRInterestEvaluator::sRandomGenerator.getRandomInteger()) / 32767.0f);
    }
    ZKPerceptionInfo* target = current;
    // Without a current target the candidate is taken at once, whatever the delay.
    if (current == nullptr || (candidate != current && mChangeDelay <= 0.0f))
    {
        setAttentionTarget(candidate);
        target = candidate;
    }
    else
    {
        current->attentionTime += dt;
    }
    decideHeadlookTarget(target);
}

// Ends the old target's term before starting the new one's. Setting the same record again leaves
// its time and span alone.
void JVRAttentionModel::setAttentionTarget(ZKPerceptionInfo* target)
{
    ZKPerceptionInfo* const old = mContainer->getPerceptionInfo(ePerceptionInfo_AttentionTarget);
    mContainer->setPerceptionInfo(ePerceptionInfo_AttentionTarget, target);
    ZKURandom const& random = JVRInterestEvaluator::sRandomGenerator;
    if (old != nullptr && old != target)
    {
        float const r = static_cast<float>(random.getRandomInteger()) / 32767.0f;
        // The result lies between -10 (r = 0) and -6 (r = 1), so a dropped record starts well
        // below the 0 a new target gets.
        old->attentionTime = -(8.0f + (2.0f - 4.0f * r));
        old->attentionSpan = -1.0f;
        old->isAttentionTarget = false;
        // Targets of other types get no message when attention leaves them.
        if (old->type == ePerceptionInfo_Animal)
        {
            mBus.dispatchTargetedMessage(old->object.getGUID(),
                                         ZKUGUIDMessage(JVRMsg::EntityNotLookingAtMe, mEntity.getGUID()));
        }
    }
    if (target != nullptr && target != old)
    {
        float const mean = mVariableTable.getFloat(kMeanAttentionTimeToken, kDefaultMeanAttentionTime);
        float const delta = mVariableTable.getFloat(kAttentionTimeDeltaToken, kDefaultAttentionTimeDelta);
        target->attentionTime = 0.0f;
        target->isAttentionTarget = true;
        float const r = static_cast<float>(random.getRandomInteger()) / 32767.0f;
        // Spreads the span over mean plus or minus delta. A mean of 5 and a delta of 1 give 6 at r
        // = 0, 5 at 0.5 and 4 at 1.
        target->attentionSpan = mean + (delta - 2.0f * delta * r);
    }
}

// Chooses what the head follows: the preferred slot's occupant if there is one, else the attention
// target while tracking is on. With tracking off and no choice made, the move target is used
// without an angle test.
void JVRAttentionModel::decideHeadlookTarget(ZKPerceptionInfo const* target)
{
    if (!mHeadlook)
    {
        return;
    }
    ZKPerceptionInfo const* choice = nullptr;
    ZKPerceptionInfo const* const preferred = mPreferredHeadlookType != ePerceptionInfo_None
                                                  ? mContainer->getPerceptionInfo(mPreferredHeadlookType)
                                                  : nullptr;
    if (preferred != nullptr)
    {
        // Cosines grow towards the front, so the object must have at least the limit's cosine. A
        // preferred object outside the angle gives no choice; the attention target does not step
        // in.
        choice = mTrackingCosine <= preferred->inFrontCosine ? preferred : nullptr;
    }
    else if (target != nullptr && mTrackingEnabled && mTrackingCosine <= target->inFrontCosine)
    {
        choice = target;
    }
    if (!mTrackingEnabled && choice == nullptr)
    {
        choice = mContainer->getPerceptionInfo(ePerceptionInfo_MoveTarget);
    }
    mHeadlook->setAmbientTarget(choice != nullptr ? choice->object.getConst() : nullptr);
    mHeadlook->setAmbientTargetMoving(choice != nullptr && choice->speed > JVRInterestEvaluator::kStillSpeed);
}

// The best records and the point of interest are raw pointers kept across frames, so a record must
// be passed here before it is destroyed.
void JVRAttentionModel::forgetRecord(ZKPerceptionInfo const* record)
{
    for (unsigned int slot = 0; slot < kNumSlots; ++slot)
    {
        if (mBestRecords[slot] == record)
        {
            mBestRecords[slot] = nullptr;
            mBestScores[slot] = 0.0f;
        }
    }
    if (mContext.pointOfInterest == record)
    {
        mContext.pointOfInterest = nullptr;
    }
}

void JVRAttentionModel::reportSlotChange(unsigned int slot, ZKPerceptionInfo const* record) const
{
    if (mpReports == nullptr)
    {
        return;
    }
    IZKEntity const* const animal = mEntity.getConst();
    IZKEntity const* const entity = record != nullptr ? record->object.getConst() : nullptr;
    char const* slotName = ZKUPropertyEnumNames::nameFromValue(
        ZKUPropertyTraits<ePerceptionInfoTypes>::getEnumDesc(), static_cast<int>(slot));
    // The names read "ePerceptionInfo_Food"; the line says "Food".
    char const* const bare = slotName != nullptr ? std::strchr(slotName, '_') : nullptr;
    slotName = bare != nullptr ? bare + 1 : slotName;
    ZKString line;
    // A line ending in "attends Food = nothing" tells that the slot was emptied.
    line.printf("AI %s: attends %s = %s", animal != nullptr ? animal->getName().getStr().c_str() : "?",
                slotName != nullptr ? slotName : "?",
                entity != nullptr ? entity->getName().getStr().c_str() : "nothing");
    mpReports->addReportLine(line.c_str());
}

void JVRAttentionModel::parseAttentionFilterMessage(ZKUMessage const& message, bool add, Types& list)
{
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKURefCountedPtr<IZKPropertyVector> const types =
        map ? map->getPropertyVector(kPerceptionInfoTypeListToken, nullptr) : nullptr;
    if (!types)
    {
        return;
    }
    for (unsigned long i = 0; i < types->size(); ++i)
    {
        // Elements stored as another type are skipped, and the rest still count.
        ePerceptionInfoTypes const* const type =
            (*types)[i] != nullptr ? (*types)[i]->tryGet<ePerceptionInfoTypes>() : nullptr;
        if (type == nullptr)
        {
            continue;
        }
        // A type is added only when absent, so it is listed once and a single erase removes it.
        auto const found = std::ranges::find(list, *type);
        if (add && found == list.end())
        {
            list.push_back(*type);
        }
        else if (!add && found != list.end())
        {
            list.erase(found);
        }
    }
}

void JVRAttentionModel::releaseEntity(ZKPerceptionInfo& record)
{
    record.setEngagedByMe(false);
    if (record.interacting)
    {
        // The interrupt is sent while the record still says interacting, and the flag is cleared
        // after it.
        sendInteractionEvent(ZKAMsg::InterruptEntityInteraction, record.object,
                             ZKEntityInteractionType::kNone);
        record.interacting = false;
    }
}

void JVRAttentionModel::sendInteractionEvent(unsigned int messageType, ZKEntityHandle const& entity,
                                             int interactionType)
{
    // Without a valid animal as first entity the event is not sent.
    if (!mEntity.isValid())
    {
        return;
    }
    mInteractionEventMap->setProperty(kSecondEntityToken, entity, JVRAllocBuckets::kAI);
    mInteractionEventMap->setProperty(kEntityInteractionTypeToken, interactionType, JVRAllocBuckets::kAI);
    mBus.dispatchMessage(ZKPropertyMapMessage(messageType, mInteractionEventMap));
}

void JVRAttentionModel::forcePerceptionSlot(ZKUMessage const& message)
{
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    ePerceptionInfoTypes const none = ePerceptionInfo_None;
    auto const source = map->getPropertyConst<ePerceptionInfoTypes>(kSourceSlotTypeToken, none);
    auto const destination = map->getPropertyConst<ePerceptionInfoTypes>(kDestinationSlotTypeToken, none);
    ZKPerceptionInfo* const from = mContainer->getPerceptionInfo(source);
    ZKPerceptionInfo* const to = mContainer->getPerceptionInfo(destination);
    // Also covers a message that names neither slot, as both then default to the same one.
    if (from == to)
    {
        return;
    }
    // The displaced occupant gives up its engagement and interaction first, as it is about to lose
    // this slot.
    if (to != nullptr)
    {
        releaseEntity(*to);
    }
    // The record also stays in its source slot; an empty source empties the destination.
    mContainer->setPerceptionInfo(destination, from);
}

void JVRAttentionModel::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::EnableAttentionTargetTracking)
    {
        mTrackingEnabled = static_cast<ZKUBoolMessage const&>(message).getValue();
    }
    else if (type == ZKAMsg::SetMaxAttentionTargetTrackingAngle)
    {
        // Degrees become radians and then a cosine, so 60 is stored as about 0.5 and can be
        // compared directly with inFrontCosine.
        mTrackingCosine =
            std::cos(static_cast<float>(static_cast<ZKUIntMessage const&>(message).getValue()) * 0.0174533f);
    }
    else if (type == JVRMsg::PlayerIsInteractingWithEntity)
    {
        // A GUID of 0 means the player interacts with nobody. During an interaction Animal is a
        // required type, which narrows the Social and Ambient slots to the required types.
        bool const someone = static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID() != 0;
        auto const found = std::ranges::find(mRequiredTypes, ePerceptionInfo_Animal);
        if (someone && found == mRequiredTypes.end())
        {
            mRequiredTypes.push_back(ePerceptionInfo_Animal);
        }
        else if (!someone && found != mRequiredTypes.end())
        {
            mRequiredTypes.erase(found);
        }
    }
    else if (type == JVRMsg::EnableAttentionModel)
    {
        mEnabled = static_cast<ZKUBoolMessage const&>(message).getValue();
    }
    else if (type == JVRMsg::StartLookingAtTarget)
    {
        if (ZKPerceptionInfo const* const target =
                mContainer->getPerceptionInfo(ePerceptionInfo_AttentionTarget))
        {
            mBus.dispatchTargetedMessage(target->object.getGUID(),
                                         ZKUGUIDMessage(JVRMsg::EntityLookingAtMe, mEntity.getGUID()));
        }
    }
    else if (type == ZKAMsg::LookAtPlayer)
    {
        ZKPerceptionInfo const* const camera = mContainer->getPerceptionInfo(ePerceptionInfo_Camera);
        if (camera != nullptr && mHeadlook)
        {
            // Sets the headlook's own target, where decideHeadlookTarget sets the ambient one.
            mHeadlook->setTarget(camera->object);
        }
    }
    else if (type == ZKAMsg::ClearHeadlook)
    {
        if (mHeadlook)
        {
            mHeadlook->setTarget(ZKEntityHandle::Null);
        }
    }
    else if (type == JVRMsg::AddRequiredAttentionTypes || type == JVRMsg::RemoveRequiredAttentionTypes)
    {
        parseAttentionFilterMessage(message, type == JVRMsg::AddRequiredAttentionTypes, mRequiredTypes);
    }
    else if (type == JVRMsg::AddExcludedAttentionTypes || type == JVRMsg::RemoveExcludedAttentionTypes)
    {
        parseAttentionFilterMessage(message, type == JVRMsg::AddExcludedAttentionTypes, mExcludedTypes);
    }
    else if (type == JVRMsg::ClearRequiredAttentionTypes)
    {
        mRequiredTypes.clear();
    }
    else if (type == JVRMsg::ClearExcludedAttentionTypes)
    {
        mExcludedTypes.clear();
    }
    else if (type == JVRMsg::SetPreferredHeadlookType)
    {
        // The newest preference applies. Set Food, set Toy, then pop goes back to Food, and a
        // second pop to none.
        mPreferredHeadlookType = static_cast<JVRInterestMessage const&>(message).getInterestType();
        mPreferredHeadlookStack.push_back(mPreferredHeadlookType);
    }
    else if (type == JVRMsg::PopPreferredHeadlookType)
    {
        if (!mPreferredHeadlookStack.empty())
        {
            mPreferredHeadlookStack.pop_back();
        }
        mPreferredHeadlookType =
            mPreferredHeadlookStack.empty() ? ePerceptionInfo_None : mPreferredHeadlookStack.back();
    }
    else if (type == ZKAMsg::EntityAddedToWorld || type == ZKAMsg::EntityRemovedFromWorld ||
             type == JVRMsg::WorldWasTouched)
    {
        // Only noted here; the rescoring happens in the next run, so several changes before it
        // cost one sweep.
        mWorldChanged = true;
    }
    else if (type == ZKAMsg::SettingPlayModeChanged)
    {
        if (message.isPropertyMapMessage())
        {
            ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal();
            float const* const scale =
                map ? map->getPropertyPointerConst<float>(kExhibitDistanceScaleToken) : nullptr;
            // A scale of 0 or less would make every distance factor NaN.
            if (scale != nullptr && *scale > 0.0f)
            {
                mDistanceScale = *scale;
            }
        }
    }
    else if (type == JVRMsg::ForcePerceptionSlotIntoPerceptionSlot)
    {
        forcePerceptionSlot(message);
    }
    else if (type == JVRMsg::TopNeedIsCritical)
    {
        ZKPerceptionInfo*& best = mBestRecords[ePerceptionInfo_NeedSatisfyingAmbient];
        // With the best record dropped, the next findAttentionTarget empties the slot unless a
        // rescoring finds a new record first.
        if (!static_cast<ZKUBoolMessage const&>(message).getValue() && best != nullptr)
        {
            best->timeInSlot = -1.0f;
            best = nullptr;
        }
    }
}
