// The interest evaluators' shared factors and the place and performance-point kinds, and the
// performance-point manager's 15-degree rule.
#include "PerceptionTestSupport.h"
#include "ai/JVRAmbientEvaluator.h"
#include "ai/JVRAttentionModel.h"
#include "ai/JVRDistanceEvaluator.h"
#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRGrazeLocationEvaluator.h"
#include "ai/JVRHideLocationEvaluator.h"
#include "ai/JVRNeedSatisfierEvaluator.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/ZKPerceptionInfoFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Scores perceived objects one at a time through a context that the evaluators share. The
// constructor fills that context for one animal, and record() makes a new object and points the
// context at it, so an evaluate() call scores the record made last. Tests then change the record's
// fields, the clock or the held interactions and compare the scores. The performance-point test
// leaves the evaluators aside and asks the point manager directly.
class JVRInterestEvaluatorTest : public PerceptionTest
{
protected:
    JVRInterestEvaluatorTest()
    {
        IZKEntity& animal = perceiver();
        mAnimal = ZKEntityHandle(&animal, &mManager);
        mTable = &tableOf(animal);
        context.entity = mAnimal;
        context.container = animal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
        // The context keeps the address of the member, so the scale must live as long as the
        // context is used.
        context.distanceScale = &mScale;
        mTable->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::eIdle, kAllocBucketGeneral);
        // Tests later change the behaviour in the table and expect the score to follow without
        // binding again.
        JVRAttentionModel::bindVariables(context, *mTable);
    }
    // The records go back to the factory that made them. This body runs before the members are
    // destroyed, so the factory is still there.
    ~JVRInterestEvaluatorTest() override
    {
        for (ZKPerceptionInfo* const made : mMade)
        {
            mRecords.destroy(made);
        }
    }
    // Also makes the new record the one being scored; an earlier record is no longer looked at
    // unless context.object is set back.
    ZKPerceptionInfo& record(int type, ZKUVector3 const& at = {})
    {
        // Guids count up from 100, clear of the low ones the tests give out by hand, such as 50.
        unsigned int const guid = 100 + static_cast<unsigned int>(mMade.size());
        IZKEntity& entity = object(guid, ("Object" + std::to_string(guid)).c_str(), type, at);
        ZKPerceptionInfo* const made = mRecords.create(ZKEntityHandle(&entity, &mManager), *mTable);
        made->type = static_cast<ePerceptionInfoTypes>(type);
        made->reachable = true;
        mMade.push_back(made);
        context.object = made;
        return *made;
    }
    ZKEntityHandle handle(unsigned int guid) { return ZKEntityHandle(guid, &mManager); }

    float mScale = 20.0f;
    EvaluatorInfo context{ZKEntityHandle(), nullptr, nullptr, points};
    ZKEntityHandle mAnimal;
    IZKPropertyMap* mTable = nullptr;
    ZKPerceptionInfoFactory mRecords{clock};
    std::vector<ZKPerceptionInfo*> mMade;
};

TEST_F(JVRInterestEvaluatorTest, SharedFactors)
{
    ZKPerceptionInfo& object = record(ePerceptionInfo_Toy);
    // Distance: 1 at the head, never below 0.01 (at 25 m with the scale 20).
    for (auto const& [squared, factor] : {std::pair{0.0f, 1.0f}, {100.0f, 0.5f}, {625.0f, 0.01f}})
    {
        // The field holds the square: 100 is 10 m, and 1 - 10 / 20 = 0.5. For 625, or 25 m, the
        // same sum gives -0.25, so the floor of 0.01 applies.
        object.headDistanceProjectedSq = squared;
        EXPECT_FLOAT_EQ(JVRInterestEvaluator::calculateDistanceFactor(context), factor) << squared;
    }
    // Time: a never-attended object is worth 2 while new (under 5 s), 0.25 after; a target past its
    // span 0.
    struct Case
    {
        float attention, span, perceived, factor;
    };
    // The edges count as over: perceived for exactly 5 s is no longer new, and 5 s of attention
    // out of a span of 5 already scores 0, while 2 out of 5 still scores 2.
    for (Case const c :
         {Case{-1.0f, 0.0f, 4.0f, 2.0f}, Case{-1.0f, 0.0f, 5.0f, 0.25f}, Case{2.0f, 5.0f, 9.0f, 2.0f},
          Case{5.0f, 5.0f, 9.0f, 0.0f}, Case{-7.0f, -1.0f, 9.0f, 0.0f}})
    {
        object.attentionTime = c.attention;
        object.attentionSpan = c.span;
        object.timePerceived = c.perceived;
        EXPECT_FLOAT_EQ(JVRInterestEvaluator::calculateTimeFactor(context), c.factor)
            << c.attention << " " << c.perceived;
    }
    // In hand only: nothing on the ground, the full score in the player's hand.
    object.inHandOnly = true;
    // At the head the distance takes nothing off, so only the in-hand rule decides between 0 and
    // 1.
    object.headDistanceProjectedSq = 0.0f;
    JVRDistanceEvaluator distance;
    EXPECT_EQ(distance.evaluate(context), 0.0f);
    object.timeHeldByPlayer = 0.5f;
    EXPECT_EQ(distance.evaluate(context), 1.0f);
}

TEST_F(JVRInterestEvaluatorTest, AmbientNeverScoresAboveOne)
{
    ZKPerceptionInfo& object = record(ePerceptionInfo_Toy);
    object.inFrontCosine = 1.0f;
    object.underCursor = true;
    JVRAmbientEvaluator ambient;
    EXPECT_EQ(ambient.evaluate(context), 1.0f) << "a new object's time factor of 2 is clamped";
    object.underCursor = false;
    // With the cursor gone, the object's speed is enough to reach the cap.
    object.speed = 3.0f;
    EXPECT_EQ(ambient.evaluate(context), 1.0f);
    // A cosine of -0.5 is 120 degrees off the front; the speed of 3 no longer helps there.
    object.inFrontCosine = -0.5f;
    EXPECT_EQ(ambient.evaluate(context), 0.0f) << "behind the animal";
}

TEST_F(JVRInterestEvaluatorTest, ANeedSatisfierUsedByAnotherAnimalScoresNothing)
{
    ZKPerceptionInfo& point = record(ePerceptionInfo_PerformancePoint);
    point.headDistanceProjectedSq = 0.0f;
    JVRNeedSatisfierEvaluator satisfier(interactions);
    EXPECT_EQ(satisfier.evaluate(context), 1.0f);
    // A point without a toy is for an animal that is not playing.
    mTable->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::ePlay, kAllocBucketGeneral);
    EXPECT_EQ(satisfier.evaluate(context), 0.0f);
    mTable->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::eEat, kAllocBucketGeneral);
    EXPECT_EQ(satisfier.evaluate(context), 1.0f);
    IZKEntity& other = object(50, "Other", ePerceptionInfo_Animal);
    // The animal's own use is entered both in the interactions and in the record's two flags, so
    // that the evaluator has something to undo later.
    interactions.add(mAnimal, point.object, ZKEntityInteractionType::kUse);
    point.interacting = true;
    point.setEngagedByMe(true);
    EXPECT_EQ(satisfier.evaluate(context), 1.0f) << "its own use";
    interactions.add(ZKEntityHandle(&other, &mManager), point.object, ZKEntityInteractionType::kUse);
    // The first entry is the animal's own use. Taking it out and adding it again puts the other
    // animal's use ahead of it in the list.
    interactions.held.erase(interactions.held.begin());
    interactions.add(mAnimal, point.object, ZKEntityInteractionType::kUse);
    // This evaluation also has side effects, checked below: it clears both flags and releases the
    // animal's own use, leaving the other's in place.
    EXPECT_EQ(satisfier.evaluate(context), 0.0f);
    EXPECT_FALSE(point.isEngagedByMe());
    EXPECT_FALSE(point.interacting);
    ASSERT_EQ(interactions.held.size(), 1u) << "the animal let go of its own";
    EXPECT_EQ(interactions.held[0]->getInitiator().getGUID(), other.getId());
}

TEST_F(JVRInterestEvaluatorTest, AHidePointFoundOccupiedIsRefusedForTwentySeconds)
{
    JVRHideLocationEvaluator hide(interactions, clock);
    ZKPerceptionInfo& point = record(ePerceptionInfo_HidePoint);
    point.distanceSq = 4.0f;
    // Never blocked: scored from the start, not held back for 19 s.
    clock.now = 5.0f;
    // 0.25 * 396 = 99, the score the point must return to once its refusal is over.
    EXPECT_FLOAT_EQ(hide.evaluate(context), 0.25f * (400.0f - 4.0f));
    IZKEntity& other = object(50, "Other", ePerceptionInfo_Animal);
    interactions.add(ZKEntityHandle(&other, &mManager), point.object, ZKEntityInteractionType::kUse);
    // Finding the point occupied stamps it with the present time, 5 s, and the refusal counts from
    // there.
    EXPECT_EQ(hide.evaluate(context), 0.0f);
    EXPECT_EQ(point.hidePointEvalTime, 5.0f);
    // The other animal leaves, yet the point stays refused until 5 + 20 = 25 s: at 24.9 it scores
    // 0, at 25.0 it scores 99.
    interactions.held.clear();
    for (auto const& [now, score] : {std::pair{24.9f, 0.0f}, {25.0f, 99.0f}})
    {
        clock.now = now;
        EXPECT_FLOAT_EQ(hide.evaluate(context), score) << now;
    }
}

TEST_F(JVRInterestEvaluatorTest, GrazingAddsItsBonusWhileEngaged)
{
    JVRGrazeLocationEvaluator graze;
    ZKPerceptionInfo& patch = record(ePerceptionInfo_GrazePoint);
    patch.distanceSq = 4.0f - 0.0055f;
    EXPECT_FLOAT_EQ(graze.evaluate(context), 100.0f);
    clock.now = 1.0f;
    // The clock is set before the engagement, so this starts at 1 s. Scored at 5 s, four seconds
    // on, the bonus is 20 / 4 - 1 = 4 and the total 104.
    patch.setEngagedByMe(true);
    clock.now = 5.0f;
    EXPECT_FLOAT_EQ(graze.evaluate(context), 100.0f + (20.0f / 4.0f - 1.0f));
}

TEST_F(JVRInterestEvaluatorTest, PerformancePointsWithinFifteenDegreesBlockEachOther)
{
    struct Case
    {
        float yawA, yawB;
        bool available;
    };
    // The last pair is 10 degrees apart across the full turn. A plain subtraction would give 350
    // and wrongly leave the point free.
    for (Case const c : {Case{0.0f, 10.0f, false}, Case{0.0f, 20.0f, true}, Case{355.0f, 5.0f, false}})
    {
        SCOPED_TRACE(c.yawB);
        // Each case uses guids 10 to 12 again, so the entities and interactions of the case before
        // must go first.
        mManager.deleteAllEntities(true);
        interactions.held.clear();
        IZKEntity& post = object(10, "Post", -1);
        IZKEntity& a = object(11, "A", ePerceptionInfo_PerformancePoint);
        IZKEntity& b = object(12, "B", ePerceptionInfo_PerformancePoint);
        for (auto const& [entity, yaw] : {std::pair{&a, c.yawA}, {&b, c.yawB}})
        {
            ZKUTransform turned;
            // The yaw is given in degrees; the factor, pi / 180, turns it into radians about the
            // vertical axis.
            turned.set(yaw * 0.0174533f, ZKUVector3(0.0f, 1.0f, 0.0f));
            entity->setWorldTransform(turned, false);
            points.addPerformancePoint(ZKEntityHandle(entity, &mManager), ZKEntityHandle(&post, &mManager));
        }
        EXPECT_TRUE(points.checkAvailability(handle(12), handle(10)));
        interactions.add(handle(1), handle(11), ZKEntityInteractionType::kPerform);
        EXPECT_EQ(points.checkAvailability(handle(12), handle(10)), c.available);
        EXPECT_TRUE(points.checkAvailability(handle(11), handle(10))) << "its own interaction does not count";
        EXPECT_TRUE(points.checkAvailability(handle(12), handle(99))) << "a parent the manager does not know";
        // A point leaving the world leaves its parent's list.
        mManager.removeEntityFromWorld(a);
        // The interaction with the first point is still held, but it no longer blocks: only points
        // in the parent's list are compared.
        EXPECT_TRUE(points.checkAvailability(handle(12), handle(10)));
        // The point manager outlives the loop, so the second point is taken out before the next
        // case registers the same guid.
        points.removePerformancePoint(handle(12));
    }
}
} // namespace
