// The attention model scores its slots over a 20-frame pass, keeps a slot's occupant against a
// challenger better by under 1 %, and changes its target after the random delay unless the animal
// interacts with it.
#include "ai/JVRAttentionModel.h"
#include "PerceptionTestSupport.h"
#include "ai/IJVRInterestEvaluator.h"
#include "ai/JVRAIControllerFactory.h"
#include "ai/JVRInterestMessage.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/ZKPerceptionInfoFactory.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Scores each record by the table, and notes the slots it was asked about.
class AttentionTestEvaluator final : public IJVRInterestEvaluator
{
public:
    // Both containers belong to the fixture and are shared by the evaluators of the slots, so a
    // test can change scores between frames without replacing an evaluator.
    AttentionTestEvaluator(std::map<ZKPerceptionInfo const*, float>& scores, std::set<int>& asked)
        : mScores(scores), mAsked(asked)
    {
    }
    float evaluate(EvaluatorInfo& context) override { return detailedEvaluate(context); }
    float detailedEvaluate(EvaluatorInfo& context) override
    {
        // The slot is noted before the lookup, so a slot counts as asked even when its record
        // scores 0.
        mAsked.insert(context.slot);
        auto const found = mScores.find(context.object);
        // A record missing from the table scores 0, which lets a test withdraw a candidate by
        // leaving it out or clearing the table.
        return found != mScores.end() ? found->second : 0.0f;
    }

private:
    std::map<ZKPerceptionInfo const*, float>& mScores;
    std::set<int>& mAsked;
};

// Builds the model directly, with table-driven evaluators in its slots. Tests fill the score
// table, run frames by update() or rescore(), then read the winners from the model or from the
// animal's record container.
class JVRAttentionModelTest : public PerceptionTest
{
protected:
    JVRAttentionModelTest()
    {
        IZKEntity& animal = perceiver();
        mTable = &tableOf(animal);
        mTable->setProperty(kTopNeedToken, ZKNeedTypeEnum::kNone, kAllocBucketGeneral);
        mAnimal = ZKEntityHandle(&animal, &mManager);
        mContainer = animal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
        // The model takes the animal's variable table and shares the record container and headlook
        // info with the animal, which is where the tests read its results.
        model = std::make_unique<JVRAttentionModel>(
            mBus, mAnimal, clock, mContainer, ZKURefCountedPtr<IZKBehaviorComponent>(),
            animal.getPropertyConst<ZKURefCountedPtr<IZKHeadlookInfo>>(kHeadlookInfoToken), *mTable,
            interactions, points, &reports);
        // Replaces the evaluator of each slot before the first frame, so winners depend only on
        // the score table, the records' interests and the model's own filters.
        for (unsigned int slot = 0; slot < JVRAttentionModel::kNumSlots; ++slot)
        {
            model->getEvaluators().set(slot, new AttentionTestEvaluator(scores, asked));
        }
        // With the bits set, the types count as refreshed, so slots above 8 are scored in their
        // turn too.
        bits.assign(32, true);
    }
    ~JVRAttentionModelTest() override
    {
        // The model is released explicitly because members declared after it, such as the record
        // factory and the container, would otherwise be destroyed first. The records follow while
        // their factory still exists.
        model.reset();
        for (ZKPerceptionInfo* const record : records)
        {
            mRecords.destroy(record);
        }
    }
    // A record of a new entity of the type, every interest set.
    ZKPerceptionInfo* record(int type)
    {
        // GUIDs run from 100 in order of creation, clear of the animal's own 1, so the second
        // record made in a test is "Object101".
        unsigned int const guid = 100 + static_cast<unsigned int>(records.size());
        IZKEntity& entity = object(guid, ("Object" + std::to_string(guid)).c_str(), type);
        ZKPerceptionInfo* const made = mRecords.create(ZKEntityHandle(&entity, &mManager), *mTable);
        made->type = static_cast<ePerceptionInfoTypes>(type);
        // With the interests set, a record may compete for any slot, not just the one of its type;
        // a test clears single ones to keep it out.
        made->interests.set();
        // A cosine of 1 puts the entity straight ahead, inside the view cone until a test moves
        // it.
        made->inFrontCosine = 1.0f;
        records.push_back(made);
        return made;
    }
    // One frame in which every slot is scored.
    void rescore()
    {
        // The message that an entity was added makes the next update score the slots at once. A
        // null handle is enough, as no new record is needed.
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityAddedToWorld, ZKEntityHandle::Null));
        model->update(records, bits);
    }
    ZKPerceptionInfo* target() const
    {
        return mContainer->getPerceptionInfo(ePerceptionInfo_AttentionTarget);
    }
    IZKHeadlookInfo& headlook() const
    {
        return *mAnimal.getConst()->getPropertyConst<ZKURefCountedPtr<IZKHeadlookInfo>>(kHeadlookInfoToken);
    }
    IZKEntity const* lookedAt() const { return headlook().getAmbientTarget(); }
    // 1 is the GUID of the perceiving animal.
    void sendToAnimal(ZKUMessage const& message) { mBus.dispatchTargetedMessage(1, message); }
    // A filter message naming the types.
    void filter(unsigned int type, std::initializer_list<ePerceptionInfoTypes> types)
    {
        // Types are appended as given, duplicates included, so a test can send the same type twice
        // in one message.
        Vector const list = vector();
        for (ePerceptionInfoTypes const each : types)
        {
            append(list, kPropertyType_ePerceptionInfoType, each);
        }
        Map const map = newMap();
        map->setProperty(kPerceptionInfoTypeListToken, list, kAllocBucketGeneral);
        sendToAnimal(ZKPropertyMapMessage(type, map));
    }

    std::map<ZKPerceptionInfo const*, float> scores;
    std::set<int> asked;
    JVRAttentionModel::Records records;
    JVRAttentionModel::UpdateBits bits;
    std::unique_ptr<JVRAttentionModel> model;
    IZKPropertyMap* mTable = nullptr;
    ZKEntityHandle mAnimal;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ZKPerceptionInfoFactory mRecords{clock};
};

TEST_F(JVRAttentionModelTest, AScoringPassTakesTwentyFrames)
{
    // One record for each of the types 0 to 22, with equal scores: only the order in which slots
    // are asked matters here.
    for (int type = 0; type < 23; ++type)
    {
        scores[record(type)] = 0.5f;
    }
    // The entities just added make the first frame score every slot: one pass first.
    for (unsigned int frame = 0; frame < 20; ++frame)
    {
        model->update(records, bits);
    }
    for (unsigned int frame = 0; frame < 20; ++frame)
    {
        asked.clear();
        model->update(records, bits);
        // Frames 0 to 18 score the slot of their own number, and frame 19 takes the four that are
        // left, 19 to 22, so 20 frames cover 23 slots.
        std::set<int> const expected =
            frame < 19 ? std::set<int>{static_cast<int>(frame)} : std::set<int>{19, 20, 21, 22};
        EXPECT_EQ(asked, expected) << frame;
    }
    // Above slot 8 only the slots of refreshed types are scored in their turn.
    bits.assign(32, false);
    for (unsigned int frame = 0; frame < 20; ++frame)
    {
        asked.clear();
        model->update(records, bits);
        // Slots 0 to 8 are still scored in frames 0 to 8 although no type was refreshed. From
        // frame 9 on nothing is asked, not even by the group in frame 19.
        EXPECT_EQ(asked.empty(), frame >= 9) << frame;
    }
}

TEST_F(JVRAttentionModelTest, AChallengerMustBeatTheOccupantByOnePercent)
{
    ZKPerceptionInfo* const held = record(ePerceptionInfo_Food);
    ZKPerceptionInfo* const challenger = record(ePerceptionInfo_Food);
    scores[held] = 1.0f;
    rescore();
    ASSERT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), held);
    // The time in the slot starts at 0 when a record enters and is set to -1 when it leaves, as
    // the check after the change shows.
    EXPECT_EQ(held->timeInSlot, 0.0f);
    // 1.009 is 0.9 % above the occupant's 1.0 and changes nothing, while 1.011 is 1.1 % above and
    // takes the slot. The margin keeps near-equal records from swapping back and forth.
    scores[challenger] = 1.009f;
    rescore();
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), held);
    scores[challenger] = 1.011f;
    rescore();
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), challenger);
    EXPECT_EQ(held->timeInSlot, -1.0f);
    EXPECT_NE(std::ranges::find(reports.lines, "AI Perceiver: attends Food = Object101"),
              reports.lines.end());
    // A slot whose records all score 0 is emptied, except the flee point's.
    scores.clear();
    rescore();
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), nullptr);
}

TEST_F(JVRAttentionModelTest, TheTargetChangesAfterTheDelayUnlessTheAnimalInteractsWithIt)
{
    // A greatest delay of 0 leaves the random delay no choice but 0, which makes the moment of the
    // change predictable.
    mTable->setProperty(kchangeAttentionTargetMaxDelayToken, 0.0f, kAllocBucketGeneral);
    ZKPerceptionInfo* const first = record(ePerceptionInfo_Toy);
    ZKPerceptionInfo* const second = record(ePerceptionInfo_Toy);
    scores[first] = 0.8f;
    rescore();
    ASSERT_EQ(target(), first);
    EXPECT_EQ(first->attentionTime, 0.0f);
    // The span is drawn at random when a record becomes the target, so only its range, 3 to 7, can
    // be checked.
    EXPECT_GE(first->attentionSpan, 3.0f);
    EXPECT_LE(first->attentionSpan, 7.0f);
    // 0.9 is 12.5 % above 0.8, well past the margin that protects an occupant.
    scores[second] = 0.9f;
    rescore();
    ASSERT_EQ(target(), second) << "a delay of 0 changes in the same frame";
    // A dropped target gets a random negative attention time between -10 and -6 in place of the
    // time it had gathered.
    EXPECT_GE(first->attentionTime, -10.0f);
    EXPECT_LE(first->attentionTime, -6.0f);
    EXPECT_FALSE(first->isAttentionTarget);
    EXPECT_GE(second->attentionSpan, 3.0f);
    EXPECT_LE(second->attentionSpan, 7.0f);

    // Interaction holds the target even against a challenger with more than twice its score, 2.0
    // against 0.9.
    second->interacting = true;
    scores[first] = 2.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        rescore();
        ASSERT_EQ(target(), second) << frame;
    }
    // The time began at 0 when the record became the target, and 30 frames bring it to 3, so a
    // frame adds 0.1. The tolerance allows for rounding in the float sum.
    EXPECT_NEAR(second->attentionTime, 3.0f, 1e-3f);
}

TEST_F(JVRAttentionModelTest, BadScalesAndMissingEvaluatorsAreIgnored)
{
    // A scale of 0 or less would make every distance factor NaN.
    for (float const scale : {0.0f, -3.0f, 10.0f})
    {
        // Each scale arrives as its own play mode message; the last one sent, 10, is the value
        // read back after the loop.
        Map const map = newMap();
        map->setProperty(kExhibitDistanceScaleToken, scale, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SettingPlayModeChanged, map));
    }
    EXPECT_EQ(model->getDistanceScale(), 10.0f);

    // A kind without factory makes no evaluator, and its slot is never scored.
    model->getFactoryManager().addFactory(JVRInterestEvaluatorFactoryTypes::kDistance, nullptr);
    EXPECT_EQ(model->getFactoryManager().create(JVRInterestEvaluatorFactoryTypes::kDistance), nullptr);
    // The record would win the slot with a score of 1, but without an evaluator the slot has to be
    // skipped before the call: it gets no best record and is not asked.
    model->getEvaluators().set(ePerceptionInfo_Cursor, nullptr);
    scores[record(ePerceptionInfo_Cursor)] = 1.0f;
    rescore();
    EXPECT_EQ(model->getBestRecord(ePerceptionInfo_Cursor), nullptr);
    EXPECT_EQ(asked.count(ePerceptionInfo_Cursor), 0u);
}

TEST_F(JVRAttentionModelTest, TheHeadLooksAtTheTargetInItsConeOrAtThePreferredSlotsRecord)
{
    ZKPerceptionInfo* const toy = record(ePerceptionInfo_Toy);
    ZKPerceptionInfo* const food = record(ePerceptionInfo_Food);
    // The toy scores higher, 0.8 against 0.1, so it has to lose its interest in the food slot for
    // the food to win there.
    toy->interests[ePerceptionInfo_Food] = false;
    scores[toy] = 0.8f;
    scores[food] = 0.1f;
    rescore();
    ASSERT_EQ(target(), toy);
    ASSERT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), food);
    EXPECT_EQ(lookedAt(), toy->object.getConst());
    // A cone of 90 degrees takes what is beside or in front; the flag says whether it moves.
    sendToAnimal(ZKUIntMessage(ZKAMsg::SetMaxAttentionTargetTrackingAngle, 90));
    struct Case
    {
        float cosine, speed;
        bool seen, moving;
    };
    // The limit of a 90 degree angle is a cosine of 0. A cosine of -0.2 lies about 102 degrees off
    // and is refused, 0.1 about 84 degrees off and is taken. A speed of 0.01 counts as moving,
    // 0.005 does not.
    for (Case const c :
         {Case{-0.2f, 1.0f, false, false}, Case{0.1f, 0.01f, true, true}, Case{0.1f, 0.005f, true, false}})
    {
        toy->inFrontCosine = c.cosine;
        toy->speed = c.speed;
        rescore();
        EXPECT_EQ(lookedAt(), c.seen ? toy->object.getConst() : nullptr) << c.cosine;
        EXPECT_EQ(headlook().isAmbientTargetMoving(), c.moving) << c.speed;
    }
    // The preferred slot's record wins over the target, and outside the cone nothing is looked at;
    // a preferred slot that holds nothing leaves the target. The stack pops back to them in turn.
    food->inFrontCosine = -0.5f;
    struct Step
    {
        unsigned int type;
        ePerceptionInfoTypes preferred;
        float foodCosine;
        ZKPerceptionInfo const* seen;
    };
    // Each set message pushes, so the stack grows to food, food, cursor. The first pop uncovers
    // food, the second leaves the other food, and the third empties the stack and brings back the
    // toy. The fourth finds it empty and changes nothing. In the first step the food is 120
    // degrees off, and the head does not fall back to the toy.
    for (Step const s : {Step{JVRMsg::SetPreferredHeadlookType, ePerceptionInfo_Food, -0.5f, nullptr},
                         Step{JVRMsg::SetPreferredHeadlookType, ePerceptionInfo_Food, 0.5f, food},
                         Step{JVRMsg::SetPreferredHeadlookType, ePerceptionInfo_Cursor, 0.5f, toy},
                         Step{JVRMsg::PopPreferredHeadlookType, ePerceptionInfo_None, 0.5f, food},
                         Step{JVRMsg::PopPreferredHeadlookType, ePerceptionInfo_None, 0.5f, food},
                         Step{JVRMsg::PopPreferredHeadlookType, ePerceptionInfo_None, 0.5f, toy},
                         Step{JVRMsg::PopPreferredHeadlookType, ePerceptionInfo_None, 0.5f, toy}})
    {
        food->inFrontCosine = s.foodCosine;
        sendToAnimal(JVRInterestMessage(s.type, s.preferred));
        rescore();
        EXPECT_EQ(lookedAt(), s.seen != nullptr ? s.seen->object.getConst() : nullptr) << s.preferred;
    }
    // Without tracking the head follows the move target, if any.
    sendToAnimal(ZKUBoolMessage(ZKAMsg::EnableAttentionTargetTracking, false));
    // The toy is still there with its score, but with tracking off it no longer draws the head,
    // and the move target slot is empty as yet.
    rescore();
    EXPECT_EQ(lookedAt(), nullptr);
    mContainer->setPerceptionInfo(ePerceptionInfo_MoveTarget, food);
    rescore();
    EXPECT_EQ(lookedAt(), food->object.getConst());

    // "LookAtPlayer" looks at the camera's record; "ClearHeadlook" at nothing.
    ZKPerceptionInfo* const camera = record(ePerceptionInfo_Camera);
    // These messages act at once on the headlook's direct target, which is separate from the
    // ambient target checked above, so no frame is run in between.
    sendToAnimal(ZKUMessage(ZKAMsg::LookAtPlayer));
    EXPECT_EQ(headlook().getTarget(), nullptr) << "no camera record yet";
    // The record has to be in the camera slot to be found; making a record of the camera type does
    // not put it there.
    mContainer->setPerceptionInfo(ePerceptionInfo_Camera, camera);
    sendToAnimal(ZKUMessage(ZKAMsg::LookAtPlayer));
    EXPECT_EQ(headlook().getTarget(), camera->object.getConst());
    sendToAnimal(ZKUMessage(ZKAMsg::ClearHeadlook));
    EXPECT_EQ(headlook().getTarget(), nullptr);
}

TEST_F(JVRAttentionModelTest, RequiredAndExcludedTypesFilterTheSocialAndAmbientSlots)
{
    ZKPerceptionInfo* const toy = record(ePerceptionInfo_Toy);
    ZKPerceptionInfo* const animal = record(ePerceptionInfo_Animal);
    ZKPerceptionInfo* const unknown = record(ePerceptionInfo_None);
    // The record without a type has the highest score on purpose: it wins wherever no filter
    // applies, so its absence from the ambient and social slots comes from the filter alone.
    scores[unknown] = 2.0f;
    scores[toy] = 0.9f;
    scores[animal] = 0.5f;
    // Runs a scoring frame and then reads one slot. Further slots of the same frame are read with
    // getBestRecord() directly, without scoring again.
    auto const winner = [&](ePerceptionInfoTypes slot)
    {
        rescore();
        return model->getBestRecord(slot);
    };
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy) << "a record of no type never passes";
    EXPECT_EQ(model->getBestRecord(ePerceptionInfo_Social), toy);
    // Added twice, removed once: gone.
    filter(JVRMsg::AddRequiredAttentionTypes, {ePerceptionInfo_Animal, ePerceptionInfo_Animal});
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), animal);
    EXPECT_EQ(model->getBestRecord(ePerceptionInfo_Social), animal);
    EXPECT_EQ(model->getBestRecord(ePerceptionInfo_Toy), unknown) << "other slots are not filtered";
    filter(JVRMsg::RemoveRequiredAttentionTypes, {ePerceptionInfo_Animal});
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy);
    // While the player interacts with something only animals are attended to.
    mBus.dispatchMessage(ZKUEntityHandleMessage(JVRMsg::PlayerIsInteractingWithEntity, toy->object));
    mBus.dispatchMessage(ZKUEntityHandleMessage(JVRMsg::PlayerIsInteractingWithEntity, toy->object));
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), animal);
    mBus.dispatchMessage(ZKUEntityHandleMessage(JVRMsg::PlayerIsInteractingWithEntity, ZKEntityHandle::Null));
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy);
    filter(JVRMsg::AddRequiredAttentionTypes, {ePerceptionInfo_Animal, ePerceptionInfo_Toy});
    sendToAnimal(ZKUMessage(JVRMsg::ClearRequiredAttentionTypes));
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy);

    // Exclusions add up. With the toy out the animal wins; with the animal out as well only the
    // untyped record is left, which does not pass, so the slot has no winner.
    filter(JVRMsg::AddExcludedAttentionTypes, {ePerceptionInfo_Toy});
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), animal);
    filter(JVRMsg::AddExcludedAttentionTypes, {ePerceptionInfo_Animal});
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), nullptr);
    // Only the toy is let back in. The animal stays excluded, so excluding the toy again leaves
    // both out until the clear below.
    filter(JVRMsg::RemoveExcludedAttentionTypes, {ePerceptionInfo_Toy});
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy);
    filter(JVRMsg::AddExcludedAttentionTypes, {ePerceptionInfo_Toy});
    sendToAnimal(ZKUMessage(JVRMsg::ClearExcludedAttentionTypes));
    EXPECT_EQ(winner(ePerceptionInfo_Ambient), toy);
}

// What "InterruptEntityInteraction" names: the entity let go of and the interaction type.
class AttentionTestInterruptions final : public ZKUListener
{
public:
    explicit AttentionTestInterruptions(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::InterruptEntityInteraction, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // Missing entities are noted with the null handle's GUID and a missing interaction type as
        // -1, so an incomplete message is still recorded and fails the comparison.
        heard.emplace_back(
            map.getPropertyConst<ZKEntityHandle>(kFirstEntityToken, ZKEntityHandle::Null).getGUID(),
            map.getPropertyConst<ZKEntityHandle>(kSecondEntityToken, ZKEntityHandle::Null).getGUID(),
            map.getInt(kEntityInteractionTypeToken, -1));
    }
    std::vector<std::tuple<unsigned int, unsigned int, int>> heard;
};

TEST_F(JVRAttentionModelTest, ForcingASlotIntoAnotherLetsGoOfTheRecordItReplaces)
{
    ZKPerceptionInfo* const food = record(ePerceptionInfo_Food);
    ZKPerceptionInfo* const held = record(ePerceptionInfo_Toy);
    // The slots are filled by hand and no frame is run in this test, so the changes below come
    // from the force message alone.
    mContainer->setPerceptionInfo(ePerceptionInfo_Food, food);
    mContainer->setPerceptionInfo(ePerceptionInfo_MoveTarget, held);
    // One record is both engaged and interacting, the other only engaged. That difference decides
    // later whether letting go sends an interruption.
    held->interacting = true;
    held->setEngagedByMe(true);
    food->setEngagedByMe(true);
    AttentionTestInterruptions interruptions(mBus);
    // Sends a map with just the slots listed, so an empty list makes a message that names neither
    // source nor destination.
    auto const force = [&](std::initializer_list<std::pair<ZKPropertyKey const*, ePerceptionInfoTypes>> slots)
    {
        Map const map = newMap();
        for (auto const& [key, slot] : slots)
        {
            map->setProperty(*key, slot, kAllocBucketGeneral);
        }
        sendToAnimal(ZKPropertyMapMessage(JVRMsg::ForcePerceptionSlotIntoPerceptionSlot, map));
    };
    // The food is copied into the move target slot and keeps its own, while the toy it replaces
    // loses both its flags.
    force({{&kSourceSlotTypeToken, ePerceptionInfo_Food},
           {&kDestinationSlotTypeToken, ePerceptionInfo_MoveTarget}});
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_MoveTarget), food);
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_Food), food);
    EXPECT_FALSE(held->isEngagedByMe());
    EXPECT_FALSE(held->interacting);
    using Heard = std::vector<std::tuple<unsigned int, unsigned int, int>>;
    // One interruption is heard: from the animal, GUID 1, about the toy's entity, with the
    // interaction type none.
    EXPECT_EQ(interruptions.heard, (Heard{{1u, held->object.getGUID(), ZKEntityInteractionType::kNone}}));
    // The same record, or no slot named: nothing changes.
    force({{&kSourceSlotTypeToken, ePerceptionInfo_Food},
           {&kDestinationSlotTypeToken, ePerceptionInfo_MoveTarget}});
    force({});
    EXPECT_TRUE(food->isEngagedByMe());
    // An empty source empties the destination; a record not in use is let go of without a message.
    force({{&kSourceSlotTypeToken, ePerceptionInfo_Cursor},
           {&kDestinationSlotTypeToken, ePerceptionInfo_MoveTarget}});
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_MoveTarget), nullptr);
    EXPECT_FALSE(food->isEngagedByMe());
    EXPECT_EQ(interruptions.heard.size(), 1u);
}

TEST_F(JVRAttentionModelTest, ATopNeedNoLongerCriticalEmptiesTheNeedSatisfyingSlotUntilItIsScoredAgain)
{
    ZKPerceptionInfo* const point = record(ePerceptionInfo_PerformancePoint);
    scores[point] = 0.5f;
    rescore();
    ASSERT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_NeedSatisfyingAmbient), point);
    // Frames that score no slot above 8.
    bits.assign(32, false);
    // A need that becomes critical leaves the slot alone; only the change back to not critical
    // empties it.
    sendToAnimal(ZKUBoolMessage(JVRMsg::TopNeedIsCritical, true));
    model->update(records, bits);
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_NeedSatisfyingAmbient), point);
    sendToAnimal(ZKUBoolMessage(JVRMsg::TopNeedIsCritical, false));
    // The record's time is reset by the message itself, before the next update. The container is
    // checked after that update, which scores no slot above 8 and so cannot refill it.
    EXPECT_EQ(point->timeInSlot, -1.0f);
    model->update(records, bits);
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_NeedSatisfyingAmbient), nullptr);
    // The point still has its score of 0.5, so a full scoring puts it back: the slot was emptied,
    // not blocked.
    rescore();
    EXPECT_EQ(mContainer->getPerceptionInfo(ePerceptionInfo_NeedSatisfyingAmbient), point);
}

// Stands in the movement row, which owns "HasPartialRoute".
class AttentionTestMovementRow final : public IJVRAISubControllerFactory
{
public:
    // The arguments are ignored and the controller does nothing, so the tests can write the route
    // variable themselves without a movement controller changing it.
    IZKUpdateable* createController(Args const&) override { return new Idle; }

private:
    struct Idle final : IZKUpdateable
    {
        void update() override {}
    };
};

// The model as the game builds it: the AI controller factory's perception row makes it, for an
// animal whose own variables lack what its needs, recorder, perception and movement keep.
class JVRAttentionModelBindingTest : public PerceptionTest
{
protected:
    JVRAttentionModelBindingTest()
    {
        entities.unperceivable.clear();
        IZKEntity& animal = perceiver();
        mTable = &tableOf(animal);
        Map const description = newMap();
        // A behaviour machine with a single state is enough, as the tests send behaviour changes
        // as messages.
        description->setProperty(kBehaviorControllerManagerDescriptionToken, machine({state("Root")}),
                                 kAllocBucketGeneral);
        // Only perception and movement are staged: the first is the real factory, the second the
        // one that does nothing.
        JVRAIControllerFactory::StagedRows staged;
        staged.perception = &factory();
        staged.movement = &mMovement;
        // The inner state, the rows and the factory are locals; only the controller made from them
        // outlives the constructor.
        JVRAIControllerFactory::InnerState const inner{clock};
        JVRAIControllerFactory ai(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports, staged,
                                  &inner);
        ZKEntityHandle handle(&animal, &mManager);
        mController.reset(static_cast<JVRAIController*>(ai.createController(mBus, handle, description)));
        // Perception has to be the first controller in the list. In another order the cast would
        // give null, and the next line dereferences it. The model stays owned by the perception
        // side and must not be used after the controller is gone.
        auto const* const perception = dynamic_cast<JVRPerceptionController*>(mController->getList()[0]);
        model = perception->getAttentionModel();
        mBits.assign(32, true);
    }
    ~JVRAttentionModelBindingTest() override
    {
        // The controller goes first, and the model with it, before the records it was given are
        // handed back to their factory.
        mController.reset();
        for (ZKPerceptionInfo* const record : mRecords)
        {
            mMade.destroy(record);
        }
    }
    // A performance point that satisfies hunger and wants a toy, as the perception fills it.
    ZKPerceptionInfo* point()
    {
        IZKEntity& entity = object(100, "Point", ePerceptionInfo_PerformancePoint);
        // The fields are filled by hand because no perception frame runs. The interests stay as
        // the factory made them, unlike the records of the other fixture.
        ZKPerceptionInfo* const made = mMade.create(ZKEntityHandle(&entity, &mManager), *mTable);
        made->type = ePerceptionInfo_PerformancePoint;
        made->needSatisfied = ZKNeedTypeEnum::kHunger;
        made->usesToy = true;
        made->reachable = true;
        made->behaviorEvent = ZKStringToken("Balance");
        mRecords.push_back(made);
        return made;
    }
    // Announces a new high-level behaviour to the animal alone; the evaluators pick it up at the
    // next scoring.
    void behave(ZKHighLevelBehaviors::eHighLevelBehaviors behavior)
    {
        Map const map = newMap();
        map->setProperty(kNewHighLevelBehaviorToken, behavior, kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(1, ZKPropertyMapMessage(JVRMsg::UpdateHighLevelBehavior, map));
    }
    // The winners of the performance-point and need-satisfier slots after a frame that scores all.
    std::pair<ZKPerceptionInfo*, ZKPerceptionInfo*> winners()
    {
        // The added-entity message makes the update score both slots in one frame, so the pair
        // describes the same moment.
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityAddedToWorld, ZKEntityHandle::Null));
        model->update(mRecords, mBits);
        return {model->getBestRecord(ePerceptionInfo_PerformancePoint),
                model->getBestRecord(ePerceptionInfo_NeedSatisfyingAmbient)};
    }

    AttentionTestMovementRow mMovement;
    IZKPropertyMap* mTable = nullptr;
    std::unique_ptr<JVRAIController> mController;
    JVRAttentionModel* model = nullptr;
    JVRAttentionModel::Records mRecords;
    JVRAttentionModel::UpdateBits mBits;
    ZKPerceptionInfoFactory mMade{clock};
};

TEST_F(JVRAttentionModelBindingTest, TheEvaluatorsFollowTheTopNeedAndTheBehaviourAsTheyChange)
{
    ZKPerceptionInfo* const toyPoint = point();
    using Winners = std::pair<ZKPerceptionInfo*, ZKPerceptionInfo*>;
    EXPECT_EQ(winners(), Winners(nullptr, nullptr)) << "not playing, and no top need";
    // Playing opens the performance point slot. The need slot stays empty until the top need is
    // the hunger that the point satisfies.
    behave(ZKHighLevelBehaviors::ePlay);
    EXPECT_EQ(winners(), Winners(toyPoint, nullptr)) << "playing, but the top need is none";
    // The need is written straight into the table with no message, so the evaluators have to read
    // it anew at each scoring and not keep a copy.
    mTable->setProperty(kTopNeedToken, ZKNeedTypeEnum::kHunger, kAllocBucketGeneral);
    EXPECT_EQ(winners(), Winners(toyPoint, toyPoint));
    // Hunger is still the top need, yet the point loses both slots, since its use of a toy ties it
    // to play.
    behave(ZKHighLevelBehaviors::eEat);
    EXPECT_EQ(winners(), Winners(nullptr, nullptr)) << "a point with a toy is for play";
}

TEST_F(JVRAttentionModelBindingTest, TheModelReadsTheAnimalsOwnWaterAndRouteVariables)
{
    // The context holds pointers to the animal's variables. It is fetched once and then shows
    // later changes, which a copied value would not.
    EvaluatorInfo const& context = model->getEvaluatorContext();
    ASSERT_FALSE(*context.inWater);
    // The message goes to the animal and the perception writes the variable; no frame is needed
    // before the context shows it.
    mBus.dispatchTargetedMessage(1, ZKUMessage(ZKAMsg::EntityInWater));
    EXPECT_TRUE(*context.inWater) << "written by the perception";
    mTable->setProperty(kHasPartialRouteToken, true, kAllocBucketGeneral);
    EXPECT_TRUE(*context.hasPartialRoute);
    // Comparing addresses proves that the context reads the table's own storage and not a second
    // variable that happens to hold the same value.
    EXPECT_EQ(context.hasPartialRoute, mTable->getPropertyPointer<bool>(kHasPartialRouteToken));
}
} // namespace
