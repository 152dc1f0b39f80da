/*
 * Runs an animal's hunger, play and rest: it picks the need that leads and turns eating, playing,
 * sleeping and petting into changes of needs, trust, energy and hearts. The constructor binds the
 * values in the variable table, builds the needs on them, chooses the top need and subscribes
 * last. From then on update drifts the needs, while processMessage passes events to their
 * handlers. Handlers that need a food, toy or sleep point find it in the perception slots, write
 * through the bound pointers and answer over the message bus.
 */
#include "ai/JVRNeedsController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMessageValue.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUMathUtil.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
using Need = ZKNeedTypeEnum::eNeedTypeEnum;

// Defaults of tuning the table lacks.
float const kJVRNeedsZero = 0.0f;
float const kJVRNeedsOne = 1.0f;
int const kJVRNeedsOneHeart = 1;
bool const kJVRNeedsNo = false;

// A toy's reaction when the animal comes to look at it.
ZKPropertyKey const kJVRNeedsInvestigateToyReactionKey{ZKStringToken("InvestigateToyPerformanceReaction")};

char16_t const kJVRNeedsLowHearts[] = u"particles/HeartFeedback_Low.psys";
char16_t const kJVRNeedsMediumHearts[] = u"particles/HeartFeedback_Medium.psys";
char16_t const kJVRNeedsHighHearts[] = u"particles/HeartFeedback_High.psys";
char16_t const kJVRNeedsFavoriteParticles[] = u"particles/Particle_animal_Favorite.psys";

// The need index of the graph and "PersonalityNeeds": 0 play, 1 hunger, 2 rest.
int jvrNeedsIndexOf(Need type)
{
    // Whatever is neither play nor hunger gives 2, None included, so callers must rule out None
    // beforehand.
    return type == ZKNeedTypeEnum::kPlay ? 0 : type == ZKNeedTypeEnum::kHunger ? 1 : 2;
}

char const* jvrNeedsNameOf(Need type)
{
    return type == ZKNeedTypeEnum::kHunger ? "Hunger"
           : type == ZKNeedTypeEnum::kPlay ? "Play"
           : type == ZKNeedTypeEnum::kRest ? "Rest"
                                            : "None";
}

// Returns the address of the table's entry or of the fallback itself. The fallback must therefore
// outlive the pointer, which is why the defaults above are namespace constants; a temporary would
// leave it dangling.
template <class T> T const* jvrNeedsRead(IZKPropertyMap const& table, ZKPropertyKey const& key, T const& fallback)
{
    T const* const found = table.getPropertyPointerConst<T>(key);
    return found != nullptr ? found : &fallback;
}

// The amount of an "AdjustNeed": the variable named by the map's "NeedAdjustAmount" (none when the
// table lacks it), or, without that key (or with the empty one), the map's "VarValueFloat".
float const* jvrNeedsAmount(IZKPropertyMap const& map, IZKPropertyMap const& table)
{
    ZKPropertyKey const* const named = map.getPropertyPointerConst<ZKPropertyKey>(kNeedAdjustAmountToken);
    if (named != nullptr && !named->getToken().empty())
    {
        return table.getPropertyPointerConst<float>(*named);
    }
    return map.getPropertyPointerConst<float>(kVarValueFloatToken);
}
} // namespace

JVRNeedsController::JVRNeedsController(IZKUMessageHandler& bus, ZKEntityHandle const& entity,
                                       IZKUTimekeeper const& time, IZKPropertyMap& variableTable,
                                       ZKAEntityGroupIDMapper const* groups, IZKErrorHandler& errors,
                                       ISALReportWriter* reports)
    : ZKUListener(bus), mBus(bus), mTime(time), mEntity(entity), mGUID(entity.getGUID()),
      mVariableTable(variableTable), mpReports(reports), mFavorites(entity, groups, bus), mAchievements(bus),
      mPostEatingReaction("ForceSolicit")
{
    // Perception and graph are optional. If the animal or a component is absent the pointer stays
    // null, and the methods using it test for that.
    if (IZKEntity const* const animal = mEntity.getConst())
    {
        if (auto const* const perception =
                animal->getCheckedPointer<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken))
        {
            mPerception = *perception;
        }
        if (auto const* const graph =
                animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken))
        {
            mGraph = *graph;
        }
    }
    // The order matters: the needs refer to the values bound first, the top need is chosen from
    // finished needs, and messages can arrive only once all of that exists.
    bindVariables(variableTable, errors);
    initializeNeeds(variableTable, errors);
    reevaluateNeeds();
    subscribe();
}

JVRNeedsController::~JVRNeedsController()
{
    // The controller owns the needs that initializeNeeds allocated. The floats they refer to
    // belong to the table or to mDetached and are not freed here.
    for (JVRNeed*& need : mNeeds)
    {
        delete need;
        need = nullptr;
    }
}

// Leaves each pointer in mWritten and mTuning set, so the rest of the class dereferences them
// without a null test.
void JVRNeedsController::bindVariables(IZKPropertyMap& table, IZKErrorHandler& errors)
{
    char const* const who = "needs";
    // slots, keys and mDetached are matched by index, so a new variable must take the same place
    // in all three.
    float** const slots[] = {&mWritten.hunger, &mWritten.play, &mWritten.rest, &mWritten.trust,
                                   &mWritten.energy};
    ZKPropertyKey const* const keys[] = {&kHungerNeedToken, &kPlayNeedToken, &kRestNeedToken, &kTrustToken,
                                         &kEnergyToken};
    for (int i = 0; i < 5; ++i)
    {
        // If the table can't supply the variable, the controller works on a private float, which
        // others reading the table won't see.
        float* const own = JVRVariableTable::bindOwnVariable(table, *keys[i], 0.0f, errors, who);
        *slots[i] = own != nullptr ? own : &mDetached[i];
    }
    Need* const top = JVRVariableTable::bindOwnVariable(table, kTopNeedToken, ZKNeedTypeEnum::kNone, errors, who);
    mWritten.topNeed = top != nullptr ? top : &mDetachedTopNeed;

    // Pointers are kept instead of values, so a value changed in place in the table takes effect
    // at its next use. A key absent now stays on its default.
    mTuning.minHungerEatTrust = jvrNeedsRead(table, kminHungerEatTrustIncreaseToken, kJVRNeedsZero);
    mTuning.maxHungerEatTrust = jvrNeedsRead(table, kmaxHungerEatTrustIncreaseToken, kJVRNeedsZero);
    mTuning.minPlayTrust = jvrNeedsRead(table, kminPlayTrustIncreaseToken, kJVRNeedsZero);
    mTuning.maxPlayTrust = jvrNeedsRead(table, kmaxPlayTrustIncreaseToken, kJVRNeedsZero);
    mTuning.sleepRestDelta = jvrNeedsRead(table, ksleepCycleCompleteRestNeedDeltaToken, kJVRNeedsZero);
    mTuning.sleepMinRestForRewards =
        jvrNeedsRead(table, ksleepCycleCompleteMinRestNeedForTrustIncreaseToken, kJVRNeedsZero);
    mTuning.sleepTrustMin = jvrNeedsRead(table, ksleepCycleCompleteTrustIncreaseMinToken, kJVRNeedsZero);
    mTuning.sleepTrustMax = jvrNeedsRead(table, ksleepCycleCompleteTrustIncreaseMaxToken, kJVRNeedsZero);
    mTuning.sleepHeartsMin = jvrNeedsRead(table, ksleepCycleCompleteHeartsIncreaseMinToken, kJVRNeedsZero);
    mTuning.sleepHeartsMax = jvrNeedsRead(table, ksleepCycleCompleteHeartsIncreaseMaxToken, kJVRNeedsZero);
    mTuning.favoritesHeartMultiplier = jvrNeedsRead(table, kfavoritesHeartMultiplierToken, kJVRNeedsOne);
    mTuning.positiveMultiplier = jvrNeedsRead(table, kpersonalityNeedAdjustPositiveMultiplierToken, kJVRNeedsOne);
    mTuning.negativeMultiplier = jvrNeedsRead(table, kpersonalityNeedAdjustNegativeMultiplierToken, kJVRNeedsOne);
    mTuning.baselinePettingHearts = jvrNeedsRead(table, kbaselinePettingHeartsToken, kJVRNeedsOneHeart);
    mTuning.inMagicMoment = jvrNeedsRead(table, kInMagicMomentToken, kJVRNeedsNo);
}

unsigned int JVRNeedsController::getNeedsTypeForEntity(IZKEntity const& entity)
{
    // An animal without the property is led by hunger, index 1.
    return entity.getUnsignedInt(kPersonalityNeedsToken, 1u);
}

void JVRNeedsController::initializeNeeds(IZKPropertyMap& table, IZKErrorHandler& errors)
{
    IZKEntity const* const animal = mEntity.getConst();
    mPriorityNeed = animal != nullptr ? getNeedsTypeForEntity(*animal) : 1u;
    // Only a value read from a live animal can exceed 2, since the fallback is 1, so animal is not
    // null inside this branch.
    if (mPriorityNeed > 2)
    {
        ZKString text;
        text.printf("AI %s: \"PersonalityNeeds\" %u is not 0, 1 or 2; hunger (1) leads its needs",
                    animal->getName().getStr().c_str(), mPriorityNeed);
        errors.report(text.c_str());
        mPriorityNeed = 1;
    }
    // Publishes the corrected index, not the raw property, so readers of the table agree with this
    // class.
    table.setProperty(kPersonalityPriorityNeedToken, mPriorityNeed, JVRAllocBuckets::kAI);
    IZKPropertyMap const& read = table;
    // This order fixes the slots of mNeeds as hunger, play, rest, which needOf and the direct uses
    // of mNeeds rely on. It is not the graph's order, where play is 0 and hunger is 1.
    Need const types[] = {ZKNeedTypeEnum::kHunger, ZKNeedTypeEnum::kPlay, ZKNeedTypeEnum::kRest};
    float* const values[] = {mWritten.hunger, mWritten.play, mWritten.rest};
    for (int i = 0; i < 3; ++i)
    {
        // With mPriorityNeed 1, hunger (index 1) takes the primary baseline, start and rate, while
        // play (0) and rest (2) take the secondary ones.
        bool const primary = static_cast<unsigned int>(jvrNeedsIndexOf(types[i])) == mPriorityNeed;
        float const rest = read.getFloat(primary ? kprimaryNeedBaselineValueToken : ksecondaryNeedBaselineValueToken, 0.0f);
        float const start = read.getFloat(primary ? kprimaryNeedStartingValueToken : ksecondaryNeedStartingValueToken, 0.0f);
        float const rate = read.getFloat(primary ? kprimaryNeedDeltaToken : ksecondaryNeedDeltaToken, 0.0f);
        *values[i] = start;
        // The need keeps a reference to the bound float, so its drift shows in the variable table
        // with no copying back.
        mNeeds[i] = new (JVRAllocBuckets::kAI) JVRNeed(mTime, rest, rate, *values[i]);
    }
}

void JVRNeedsController::subscribe()
{
    // These arrive only when addressed to this animal's GUID. A type added here also needs a
    // branch in processMessage.
    for (unsigned int const type :
         {JVRMsg::ReevaluateNeeds, JVRMsg::AdjustNeed, JVRMsg::SetNeed, ZKAMsg::CacheFoodInfo,
          ZKAMsg::TriggerPreEatingPerformance, ZKAMsg::TriggerInvestigateToyPerformance, ZKAMsg::FoodBeingEaten, ZKAMsg::FoodEaten,
          ZKAMsg::SleepCycleComplete, ZKAMsg::PettingCycleComplete, ZKAMsg::PlayComplete, ZKAMsg::CacheToyInfoForPlay,
          ZKAMsg::AnimalReadyForPlay, ZKAMsg::AnimalReadyForSolicit, ZKAMsg::AnimalReadyForPerform,
          JVRMsg::EnablePettingHearts})
    {
        mBus.subscribeToTargetedMessage(mGUID, type, this);
    }
    // These are not tied to a GUID, so one message reaches each subscribed controller.
    for (unsigned int const type : {JVRMsg::AdjustNeedNoTarget, JVRMsg::ScannerActivated, JVRMsg::ScannerDeactivated})
    {
        mBus.subscribeToMessage(type, this);
    }
}

// Maps the enum to the slot filled by initializeNeeds. None and unknown values give null, which
// callers taking a type from a message must test.
JVRNeed* JVRNeedsController::needOf(Need type) const
{
    switch (type)
    {
    case ZKNeedTypeEnum::kHunger:
        return mNeeds[0];
    case ZKNeedTypeEnum::kPlay:
        return mNeeds[1];
    case ZKNeedTypeEnum::kRest:
        return mNeeds[2];
    default:
        return nullptr;
    }
}

// Without a top need this is 0, so any need can take the lead once it exceeds kTopNeedLead.
float JVRNeedsController::topNeedValue() const
{
    JVRNeed const* const need = needOf(*mWritten.topNeed);
    return need != nullptr ? need->getVal() : 0.0f;
}

// Drifts the needs first, then compares the top need's value with that of the previous frame. The
// top need itself is not chosen again here; that waits for a message.
void JVRNeedsController::update()
{
    for (JVRNeed* const need : mNeeds)
    {
        need->update();
    }
    float const top = topNeedValue();
    // Fires only on the frame where the level is crossed, not while the value stays above it.
    // Reaching kCriticalLevel exactly counts as critical. A change of top need can cause a
    // crossing too, since only the values are compared.
    if (top >= kCriticalLevel && mLastTopNeedValue < kCriticalLevel)
    {
        sendTargeted(ZKUBoolMessage(JVRMsg::TopNeedIsCritical, true));
        report("TopNeedIsCritical true");
    }
    else if (top < kCriticalLevel && mLastTopNeedValue >= kCriticalLevel)
    {
        sendTargeted(ZKUBoolMessage(JVRMsg::TopNeedIsCritical, false));
        report("TopNeedIsCritical false");
    }
    mLastTopNeedValue = top;
}

// Finds the largest need, then lets it take over only if it beats the current top need by more
// than kTopNeedLead, so that two close needs don't keep swapping places.
void JVRNeedsController::reevaluateNeeds()
{
    float const current = topNeedValue();
    Need candidate = ZKNeedTypeEnum::kHunger;
    for (Need const rival : {ZKNeedTypeEnum::kRest, ZKNeedTypeEnum::kPlay})
    {
        // The strict comparison settles ties in favour of the earlier candidate: hunger, then
        // rest, then play.
        if (needOf(rival)->getVal() > needOf(candidate)->getVal())
        {
            candidate = rival;
        }
    }
    // For example, with a lead of 0.1, Play at 0.55 would not displace Hunger at 0.50, but Play at
    // 0.65 would. If the current top need is still the largest, the difference is 0.
    if (needOf(candidate)->getVal() - current <= kTopNeedLead)
    {
        return;
    }
    bool const changed = candidate != *mWritten.topNeed;
    *mWritten.topNeed = candidate;
    if (mGraph)
    {
        // The graph expects the index form, not the enum value.
        mGraph->setVariableValueInt(ZKStringToken("TopNeed"), jvrNeedsIndexOf(candidate));
    }
    if (changed)
    {
        ZKString text;
        text.printf("top need %s (Hunger %.2f Play %.2f Rest %.2f)", jvrNeedsNameOf(candidate), mNeeds[0]->getVal(),
                    mNeeds[1]->getVal(), mNeeds[2]->getVal());
        report(text.c_str());
    }
}

// Scales the amount by personality before adding it; the need then clamps the sum to 0..1. Types
// without a need are ignored.
void JVRNeedsController::adjustNeed(Need type, float amount)
{
    JVRNeed* const need = needOf(type);
    if (need == nullptr)
    {
        return;
    }
    bool const priority = static_cast<unsigned int>(jvrNeedsIndexOf(type)) == mPriorityNeed;
    // Zero counts as not positive, which is harmless because the product is zero with either
    // multiplier.
    bool const positive = amount > 0.0f;
    // The priority need grows by the positive multiplier; the others swap the two.
    float const multiplier = positive == priority ? *mTuning.positiveMultiplier : *mTuning.negativeMultiplier;
    // Take multipliers of 1.5 positive and 0.5 negative. The priority need turns +0.2 into +0.3
    // and -0.2 into -0.1; another need turns +0.2 into +0.1 and -0.2 into -0.3.
    need->adjustVal(amount * multiplier);
}

void JVRNeedsController::adjustNeedFromMessage(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = JVRMessageValue::mapOf(message);
    if (map == nullptr)
    {
        return;
    }
    float const* const amount = jvrNeedsAmount(*map, mVariableTable);
    // A missing need type reads as None and a missing amount as 0, so an incomplete message
    // changes nothing.
    adjustNeed(map->getPropertyConst<Need>(kNeedToAdjustToken, ZKNeedTypeEnum::kNone),
               amount != nullptr ? *amount : 0.0f);
}

void JVRNeedsController::setNeedFromMessage(ZKUMessage const& message)
{
    IZKPropertyMap const* const map = JVRMessageValue::mapOf(message);
    if (map == nullptr)
    {
        return;
    }
    // Setting bypasses the personality multipliers; only the clamp to 0..1 applies. Without a
    // valid need and a value, the message has no effect.
    JVRNeed* const need = needOf(map->getPropertyConst<Need>(kNeedToAdjustToken, ZKNeedTypeEnum::kNone));
    float const* const value = JVRMessageValue::readNamed(*map, kNeedSetAmountToken, mVariableTable);
    if (need != nullptr && value != nullptr)
    {
        need->setVal(*value);
    }
}

// Looks up a slot and returns its record only if the object behind it still resolves. When object
// is given it is written in either case, so it is null exactly when the result is null.
ZKPerceptionInfo* JVRNeedsController::perceived(int slot, IZKEntity const** object) const
{
    ZKPerceptionInfo* const info =
        mPerception ? mPerception->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(slot)) : nullptr;
    IZKEntity const* const entity = info != nullptr ? info->object.getConst() : nullptr;
    if (object != nullptr)
    {
        *object = entity;
    }
    return entity != nullptr ? info : nullptr;
}

// For trust and energy, which are plain table values with no drift or multiplier: 0.95 raised by
// 0.10 stops at 1.
void JVRNeedsController::raise(float& value, float amount)
{
    value = std::clamp(value + amount, 0.0f, 1.0f);
}

// Applies one meal: trust, needs, energy, sound and hearts, in that order. Does nothing when no
// food is perceived.
void JVRNeedsController::eat()
{
    IZKEntity const* food = nullptr;
    if (perceived(ePerceptionInfo_Food, &food) == nullptr)
    {
        return;
    }
    // Taken before the meal changes hunger, because trust, hearts and the particle choice all
    // depend on how hungry the animal was when it ate.
    float const h = mNeeds[0]->getVal();
    // Blends linearly from the minimum at hunger 0 to the maximum at hunger 1.
    raise(*mWritten.trust, (1.0f - h) * *mTuning.minHungerEatTrust + h * *mTuning.maxHungerEatTrust);
    bool const favourite = mFavorites.isFavorite(food->getDescriptionName());
    adjustNeed(ZKNeedTypeEnum::kHunger, food->getFloat(kEatHungerAdjustmentToken, 0.0f));
    adjustNeed(ZKNeedTypeEnum::kPlay, food->getFloat(kEatPlayAdjustmentToken, 0.0f));
    adjustNeed(ZKNeedTypeEnum::kRest, food->getFloat(kEatRestAdjustmentToken, 0.0f));
    raise(*mWritten.energy, food->getFloat(kEatEnergyAdjustmentToken, 0.0f));
    // A copy: the fallback is a temporary.
    ZKStringToken const sound = food->getStringToken(kEatSoundToken, ZKStringToken());
    if (!sound.empty())
    {
        sendTargeted(ZKUMsgPlaySoundFromEntity(sound, ZKStringToken()));
    }
    // With the default range 0 to 5 and hunger 0.25 the blend is 1.25, which floors to 1 heart. A
    // favourite multiplier of 2 then makes it 2; that product is cut to a whole number as well.
    int hearts = static_cast<int>(std::floor((1.0f - h) * food->getFloat(kMinHungerEatHeartsToken, 0.0f) +
                                             h * food->getFloat(kMaxHungerEatHeartsToken, 5.0f)));
    if (favourite)
    {
        hearts = static_cast<int>(static_cast<float>(hearts) * *mTuning.favoritesHeartMultiplier);
        mFavorites.setFavoriteDiscovered(food->getDescriptionName());
    }
    // Kept for foodEaten, which arrives as a separate message and no longer looks at the food.
    mPostEatingReaction = food->getStringToken(kPostEatingReactionToken, ZKStringToken("ForceSolicit"));
    triggerHearts(h, hearts, favourite);
    ZKString text;
    text.printf("ate %s (+%d hearts, Hunger %.2f)", food->getName().getStr().c_str(), hearts, mNeeds[0]->getVal());
    report(text.c_str());
}

void JVRNeedsController::foodEaten()
{
    // The cleanup goes to all listeners with the GUID as its content, and is sent ahead of the
    // reaction.
    mBus.dispatchMessage(ZKUGUIDMessage(ZKUMsg::AttachmentCleanup, mGUID));
    // Holds "ForceSolicit" until a meal has replaced it. An empty token from the food means no
    // reaction.
    if (!mPostEatingReaction.empty())
    {
        sendTargeted(ZKUStringTokenMessage(ZKAMsg::TriggerReaction, mPostEatingReaction));
    }
}

// Applies a finished play session in the manner of eat, but trust rises even when no toy is
// perceived; the other effects need the toy.
void JVRNeedsController::play()
{
    // Read before the toy's adjustments, so the rewards reflect how much the animal wanted to
    // play.
    float const p = mNeeds[1]->getVal();
    raise(*mWritten.trust, (1.0f - p) * *mTuning.minPlayTrust + p * *mTuning.maxPlayTrust);
    IZKEntity const* toy = nullptr;
    if (perceived(ePerceptionInfo_Toy, &toy) == nullptr)
    {
        return;
    }
    bool const favourite = mFavorites.isFavorite(toy->getDescriptionName());
    if (favourite)
    {
        mFavorites.setFavoriteDiscovered(toy->getDescriptionName());
    }
    adjustNeed(ZKNeedTypeEnum::kHunger, toy->getFloat(kPlayHungerAdjustmentToken, 0.0f));
    adjustNeed(ZKNeedTypeEnum::kPlay, toy->getFloat(kPlayPlayAdjustmentToken, 0.0f));
    adjustNeed(ZKNeedTypeEnum::kRest, toy->getFloat(kPlayRestAdjustmentToken, 0.0f));
    raise(*mWritten.energy, toy->getFloat(kPlayEnergyAdjustmentToken, 0.0f));
    // With the default range 0 to 2 and a play need of 0.8 the blend is 1.6, which floors to 1
    // heart.
    int hearts = static_cast<int>(std::floor((1.0f - p) * toy->getFloat(kMinPlayHeartsToken, 0.0f) +
                                             p * toy->getFloat(kMaxPlayHeartsToken, 2.0f)));
    if (favourite)
    {
        hearts = static_cast<int>(static_cast<float>(hearts) * *mTuning.favoritesHeartMultiplier);
    }
    triggerHearts(p, hearts, favourite);
}

void JVRNeedsController::sleep()
{
    // Applied before rewardSleep, whose minimum is checked against the rest value after this
    // cycle.
    mNeeds[2]->adjustVal(*mTuning.sleepRestDelta);
    int const hearts = rewardSleep();
    ZKString text;
    text.printf("sleep cycle (Rest %.2f, +%d hearts)", mNeeds[2]->getVal(), hearts);
    report(text.c_str());
}

// Pays trust and hearts by the quality of the sleep point and returns the hearts for the report.
// Returns 0 and pays nothing if rest is below the minimum, the slot is empty or the point has no
// parameters.
int JVRNeedsController::rewardSleep()
{
    if (mNeeds[2]->getVal() < *mTuning.sleepMinRestForRewards)
    {
        return 0;
    }
    ZKPerceptionInfo* const point =
        mPerception ? mPerception->getPerceptionInfo(ePerceptionInfo_SleepPoint) : nullptr;
    if (point == nullptr || !point->objectParameters)
    {
        return 0;
    }
    mAchievements.sendAchievementEventWithPerceptionInfo(ZKAMsg::StartPerformance, *point);
    // Quality acts as the blend weight: at 0.5, with hearts from 1 to 4, the blend is 2.5 and pays
    // 2. A point without the property pays the minimum.
    float const q = point->objectParameters->getFloat(kQualityToken, 0.0f);
    raise(*mWritten.trust, (1.0f - q) * *mTuning.sleepTrustMin + q * *mTuning.sleepTrustMax);
    int const hearts =
        static_cast<int>(std::floor((1.0f - q) * *mTuning.sleepHeartsMin + q * *mTuning.sleepHeartsMax));
    triggerHearts(q, hearts, false);
    return hearts;
}

void JVRNeedsController::pet()
{
    // Trust must lie strictly above the threshold. Below it petting leaves the rest need alone as
    // well, not just the hearts.
    if (*mWritten.trust <= kCuriousTrustThreshold || !mPettingHeartsEnabled)
    {
        return;
    }
    // The higher the rest need, the fewer hearts petting earns, except in a magic moment, which
    // pays in full. It is computed before the line below raises rest.
    float const scale = *mTuning.inMagicMoment ? 1.0f : 1.0f - mNeeds[2]->getVal();
    mNeeds[2]->adjustVal(0.05f);
    // Rounds to nearest instead of flooring. With a baseline of 1, rest 0.2 gives 0.8 and 1 heart,
    // while rest 0.8 gives 0.2 and no heart.
    triggerHearts(scale, ZKUMathUtil::nearestInt(static_cast<float>(*mTuning.baselinePettingHearts) * scale), false);
}

// Shows the heart particles at the animal's head and announces the hearts earned. The intensity
// only selects the particle system; the count travels in the message.
void JVRNeedsController::triggerHearts(float intensity, int hearts, bool favourite)
{
    // No hearts means no particles, no message and no favourite effect either.
    if (hearts == 0)
    {
        return;
    }
    ZKUTransform head;
    if (mGraph)
    {
        head = mGraph->getHeadBoneTransform();
    }
    else if (IZKEntity const* const animal = mEntity.getConst())
    {
        // Without a graph there is no head bone, so the entity's own transform is used; if the
        // animal is gone too, the default transform remains.
        head = animal->getWorldTransform();
    }
    // The bounds are exclusive: exactly 0.7 still shows medium hearts and exactly 0.3 low ones.
    char16_t const* const system = intensity > 0.7f   ? kJVRNeedsHighHearts
                                   : intensity > 0.3f ? kJVRNeedsMediumHearts
                                                      : kJVRNeedsLowHearts;
    mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(head, ZKUResourceName(system), false));
    ZKPropertyMapMessage earned(ZKAMsg::EarnedHearts, nullptr);
    if (ZKURefCountedPtr<IZKPropertyMap> const payload = earned.getVal())
    {
        // EarnedHearts is not addressed to a GUID, so the payload has to say which animal earned
        // them.
        payload->setProperty(kEntityHandleToken, mEntity, JVRAllocBuckets::kAI);
        payload->setProperty(kIntValueToken, hearts, JVRAllocBuckets::kAI);
        mBus.dispatchMessage(earned);
    }
    if (favourite)
    {
        // Moves the favourite effect up by 1 on the second axis, so it doesn't cover the hearts
        // sent from the same transform.
        head.setTranslation(head.getTranslation() + ZKUVector3(0.0f, 1.0f, 0.0f));
        mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(head, ZKUResourceName(kJVRNeedsFavoriteParticles), false));
        sendTargeted(ZKUMsgPlaySoundFromEntity(ZKStringToken("Play_UI_Part_Animal_Favorite"), ZKStringToken()));
    }
}

void JVRNeedsController::sendTargeted(ZKUMessage const& message)
{
    mBus.dispatchTargetedMessage(mGUID, message);
}

void JVRNeedsController::readyForPickUp(ZKStringToken const& pickUpEvent)
{
    if (mGraph)
    {
        // The flag comes from the last CacheToyInfoForPlay that found a toy, so that message has
        // to precede the ready messages. If pick-up is not allowed, the three ready messages all
        // lead to "Pounce".
        mGraph->addEvent(mToyPickUpAllowed ? pickUpEvent : ZKStringToken("Pounce"));
    }
}

void JVRNeedsController::report(char const* what) const
{
    jvrReportAI(mpReports, mEntity, what);
}

void JVRNeedsController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == JVRMsg::ReevaluateNeeds)
    {
        reevaluateNeeds();
    }
    else if (type == JVRMsg::AdjustNeed)
    {
        // Leaves the top need as it is until a ReevaluateNeeds follows, unlike the untargeted form
        // below, which chooses again at once.
        adjustNeedFromMessage(message);
    }
    else if (type == JVRMsg::AdjustNeedNoTarget)
    {
        adjustNeedFromMessage(message);
        reevaluateNeeds();
    }
    else if (type == JVRMsg::SetNeed)
    {
        setNeedFromMessage(message);
    }
    else if (type == ZKAMsg::CacheFoodInfo)
    {
        IZKEntity const* food = nullptr;
        if (perceived(ePerceptionInfo_Food, &food) != nullptr)
        {
            // Copied now, so TriggerPreEatingPerformance can use it without looking up the food
            // again. If no food is perceived, the previous reaction stays.
            mPreEatingReaction = food->getStringToken(kPreEatingReactionToken, ZKStringToken());
        }
    }
    else if (type == ZKAMsg::TriggerPreEatingPerformance)
    {
        if (!mPreEatingReaction.empty())
        {
            sendTargeted(ZKUStringTokenMessage(ZKAMsg::TriggerReaction, mPreEatingReaction));
        }
    }
    else if (type == ZKAMsg::TriggerInvestigateToyPerformance)
    {
        IZKEntity const* toy = nullptr;
        // The conditional yields a temporary token, since its last branch is one, and binding it
        // to this const reference keeps it alive to the end of the block.
        ZKStringToken const& reaction =
            perceived(ePerceptionInfo_Toy, &toy) != nullptr
                ? toy->getStringToken(kJVRNeedsInvestigateToyReactionKey, ZKStringToken())
                : ZKStringToken();
        if (!reaction.empty())
        {
            sendTargeted(ZKUStringTokenMessage(ZKAMsg::TriggerReaction, reaction));
        }
    }
    else if (type == ZKAMsg::FoodBeingEaten)
    {
        eat();
    }
    else if (type == ZKAMsg::FoodEaten)
    {
        foodEaten();
    }
    else if (type == ZKAMsg::PlayComplete)
    {
        play();
    }
    else if (type == ZKAMsg::SleepCycleComplete)
    {
        sleep();
    }
    else if (type == ZKAMsg::PettingCycleComplete)
    {
        pet();
    }
    else if (type == ZKAMsg::CacheToyInfoForPlay)
    {
        IZKEntity const* toy = nullptr;
        if (perceived(ePerceptionInfo_Toy, &toy) != nullptr)
        {
            // A toy without the property counts as not to be picked up. With no toy perceived, the
            // earlier answer is kept.
            mToyPickUpAllowed = toy->getBool(kPickupDuringPlayValidToken, false);
        }
    }
    else if (type == ZKAMsg::AnimalReadyForPlay)
    {
        readyForPickUp(ZKStringToken("PickUpToy"));
    }
    else if (type == ZKAMsg::AnimalReadyForSolicit)
    {
        readyForPickUp(ZKStringToken("PickUpForSolicit"));
    }
    else if (type == ZKAMsg::AnimalReadyForPerform)
    {
        readyForPickUp(ZKStringToken("PickUpForPerform"));
    }
    else if (type == JVRMsg::EnablePettingHearts)
    {
        // A message of this type that is not a ZKUBoolMessage is ignored and the flag keeps its
        // value.
        if (auto const* const flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            mPettingHeartsEnabled = flag->getValue();
        }
    }
    else if (type == JVRMsg::ScannerActivated || type == JVRMsg::ScannerDeactivated)
    {
        // Petting earns no hearts while the scanner is active. This is the same flag that
        // EnablePettingHearts sets, so the latest message of either kind decides.
        mPettingHeartsEnabled = type == JVRMsg::ScannerDeactivated;
    }
}
