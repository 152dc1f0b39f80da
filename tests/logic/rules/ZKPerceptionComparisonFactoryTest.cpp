/*
 * Checks how comparison factories turn a description map into a working comparison, above all when
 * parts of the description are left out or point to nothing. Descriptions mostly start complete,
 * lose or change an entry, and go through build(); the outcome of compare() then shows which
 * default or fallback was taken. Perception tests read the animal's slots, message tests listen on
 * the bus and animal state tests follow the variable table. What is in the table when a comparison
 * is built can matter as much as what is there when it is checked.
 */
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/rules/ZKAlwaysTrueComparisonFactory.h"
#include "logic/rules/ZKAnimalStateComparisonFactories.h"
#include "logic/rules/ZKMessageReceivedComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoBoolFieldComparison.h"
#include "logic/rules/ZKPerceptionInfoComparisonFactories.h"
#include "logic/rules/ZKPerceptionInfoFloatFieldComparison.h"
#include "logic/rules/ZKPropertyMapMessageComparisonFactory.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr unsigned int kWave = 31200;
ZKPropertyKey const kLimit{ZKStringToken("Limit")};

class ZKPerceptionComparisonFactoryTest : public PerceptionTest
{
protected:
    // Takes an rvalue so that a factory can be written in place. That temporary is gone after the
    // calling statement, so the comparison has to work without its factory. The caller owns the
    // result.
    static std::unique_ptr<IZKComparison> build(IZKComparisonFactory&& factory,
                                                ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        return std::unique_ptr<IZKComparison>(factory.create(description));
    }
    // Starts from about() for the variable table it carries; the slot is None because these tests
    // read the animal's state and not a record.
    ZKURefCountedPtr<IZKPropertyMap> state(ZKPropertyKey const& key, int tested, bool expected) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = about(ePerceptionInfo_None);
        description->setProperty(key, tested, kAllocBucketGeneral);
        description->setProperty(kTestValueBoolToken, expected, kAllocBucketGeneral);
        return description;
    }
};

TEST_F(ZKPerceptionComparisonFactoryTest, WithoutASlotTestsReadTheEverEmptyNoneSlot)
{
    // Food is filled so that a wrong fallback to it would show: existence would then read true,
    // and the second check, which expects false by default, would fail.
    perceive(ePerceptionInfo_Food).distanceSq = 1.0f;
    ZKURefCountedPtr<IZKPropertyMap> const noSlot = about(ePerceptionInfo_Food);
    noSlot->removeProperty(kPerceptionInfoTypeToken);
    noSlot->setProperty(kArithmeticTestTypeToken, kTestGreaterThan, kAllocBucketGeneral);
    EXPECT_FALSE(
        build(ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoDistanceComparison>(mTime), noSlot)
            ->compare());
    EXPECT_TRUE(
        build(ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoExistenceComparison>(mTime), noSlot)
            ->compare())
        << "tests false, as the default expects";
}

TEST_F(ZKPerceptionComparisonFactoryTest, WithoutALiveAnimalOrItsRecordsTestsAreBuiltAndSeeEmptySlots)
{
    perceive(ePerceptionInfo_Food);
    ZKURefCountedPtr<IZKPropertyMap> const noAnimal = about(ePerceptionInfo_Food);
    // Three ways to have no records: no entity handle at all, a handle whose GUID 99 belongs to no
    // spawned entity, and a live entity that was given no perception records.
    noAnimal->removeProperty(kTransientEntityHandleToken);
    ZKURefCountedPtr<IZKPropertyMap> const goneAnimal = about(ePerceptionInfo_Food);
    ZKComparisonDescription::writeEntity(*goneAnimal, ZKEntityHandle(99, &mManager));
    ZKURefCountedPtr<IZKPropertyMap> const noRecords = about(ePerceptionInfo_Food);
    ZKComparisonDescription::writeEntity(*noRecords, ZKEntityHandle(&spawn(3), &mManager));
    for (ZKURefCountedPtr<IZKPropertyMap> const& description : {noAnimal, goneAnimal, noRecords})
    {
        // Expecting true makes the empty slot visible. It reads false, so the check fails, whereas
        // the default expectation of false would let it pass.
        description->setProperty(kTestValueBoolToken, true, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const exists = build(
            ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoExistenceComparison>(mTime), description);
        ASSERT_NE(exists, nullptr);
        EXPECT_FALSE(exists->compare());
        std::unique_ptr<IZKComparison> const attached =
            build(ZKPerceptionInfoAttachedComparisonFactory(), description);
        ASSERT_NE(attached, nullptr);
        EXPECT_FALSE(attached->compare());
    }
}

TEST_F(ZKPerceptionComparisonFactoryTest, WithoutAVariableTableTheThresholdConstantHolds)
{
    perceive(ePerceptionInfo_Food).speed = 2.0f;
    // The table offers 5 and the constant below offers 2. With a speed of 2 and the default
    // arithmetic test, only the constant passes, so the result tells which threshold was used.
    mTable->setProperty(kLimit, 5.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const description = about(ePerceptionInfo_Food);
    description->setProperty(kTestValueNameToken, kLimit, kAllocBucketGeneral);
    description->setProperty(kTestValueFloatToken, 2.0f, kAllocBucketGeneral);
    EXPECT_FALSE(
        build(ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoSpeedComparison>(mTime), description)
            ->compare())
        << "the table's threshold";
    // The variable name stays in the description. Only the table is taken away, which is enough to
    // make the constant count.
    ZKVariableTableRef::write(*description, nullptr);
    EXPECT_TRUE(
        build(ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoSpeedComparison>(mTime), description)
            ->compare());
}

TEST_F(ZKPerceptionComparisonFactoryTest, MessageTestsListenForTheirTypeAndTarget)
{
    IZKEntity& keeper = spawn(2, "Keeper");
    ZKURefCountedPtr<IZKPropertyMap> const untyped = newMap();
    std::unique_ptr<IZKComparison> const anyZero =
        build(ZKMessageReceivedComparisonFactory(mBus, mTime), untyped);
    mBus.dispatchMessage(ZKUMessage(0));
    EXPECT_TRUE(anyZero->compare()) << "no type given: type 0";

    // Describes a test for kWave messages sent to one entity. The same description serves both
    // message factories, so their targeting can be compared side by side.
    auto const targeted = [this](ZKEntityHandle const& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kMessageTypeIdToken, kWave, kAllocBucketGeneral);
        description->setProperty(kTargetedToken, true, kAllocBucketGeneral);
        ZKComparisonDescription::writeEntity(*description, entity);
        return description;
    };
    ZKURefCountedPtr<IZKPropertyMap> const forKeeper = targeted(ZKEntityHandle(&keeper, &mManager));
    std::unique_ptr<IZKComparison> const received =
        build(ZKMessageReceivedComparisonFactory(mBus, mTime), forKeeper);
    // No expected map is described, so the empty maps sent below are enough to match and only the
    // target decides.
    std::unique_ptr<IZKComparison> const matched =
        build(ZKPropertyMapMessageComparisonFactory(mBus), forKeeper);
    mBus.dispatchTargetedMessage(7, ZKPropertyMapMessage(kWave, newMap()));
    EXPECT_FALSE(received->compare()) << "sent to another entity";
    EXPECT_FALSE(matched->compare()) << "sent to another entity";
    // One dispatch to the keeper's GUID has to reach both comparisons, as each holds its own
    // subscription.
    mBus.dispatchTargetedMessage(2, ZKPropertyMapMessage(kWave, newMap()));
    EXPECT_TRUE(received->compare());
    EXPECT_TRUE(matched->compare());

    // GUID 99 was never spawned. The targeted flag is still set, but without an entity to target
    // the comparisons fall back to hearing the whole type, even when it is sent untargeted.
    ZKURefCountedPtr<IZKPropertyMap> const forNobody = targeted(ZKEntityHandle(99, &mManager));
    std::unique_ptr<IZKComparison> const anyReceived =
        build(ZKMessageReceivedComparisonFactory(mBus, mTime), forNobody);
    std::unique_ptr<IZKComparison> const anyMatched =
        build(ZKPropertyMapMessageComparisonFactory(mBus), forNobody);
    mBus.dispatchMessage(ZKPropertyMapMessage(kWave, newMap()));
    EXPECT_TRUE(anyReceived->compare()) << "a gone entity: every message of the type";
    EXPECT_TRUE(anyMatched->compare()) << "a gone entity: every message of the type";
    // The keeper's message was used up by the earlier check, so a pass here could only come from
    // the untargeted one.
    EXPECT_FALSE(received->compare()) << "not for the keeper";
    // This factory needs nothing from its description and accepts a null one.
    EXPECT_TRUE(build(ZKAlwaysTrueComparisonFactory(), nullptr)->compare());
}

TEST_F(ZKPerceptionComparisonFactoryTest, AnimalStateTestsFollowTheVariableTable)
{
    using namespace ZKHighLevelBehaviors;
    // These two are built while the table has no behaviour variable, and the order matters: a
    // comparison built now does not pick up the variable added afterwards. If it did, eEat would
    // equal the tested eEat, which is not the expected false, and notEating would fail.
    std::unique_ptr<IZKComparison> const notEating =
        build(ZKHighLevelBehaviorComparisonFactory(), state(kHighLevelBehaviorToTestToken, eEat, false));
    std::unique_ptr<IZKComparison> const idle = build(
        ZKHighLevelBehaviorComparisonFactory(), state(kHighLevelBehaviorToTestToken, eNullBehavior, true));
    mTable->setProperty(kLastHighLevelBehaviorToken, eEat, kAllocBucketGeneral);
    EXPECT_TRUE(notEating->compare()) << "built before the variable existed";
    EXPECT_TRUE(idle->compare()) << "keeps reading eNullBehavior";
    std::unique_ptr<IZKComparison> const eating =
        build(ZKHighLevelBehaviorComparisonFactory(), state(kHighLevelBehaviorToTestToken, eEat, true));
    EXPECT_TRUE(eating->compare());
    // This comparison was built when the variable already existed, so a new value reaches it
    // without rebuilding.
    mTable->setProperty(kLastHighLevelBehaviorToken, eFlee, kAllocBucketGeneral);
    EXPECT_FALSE(eating->compare()) << "follows the animal's behaviour";

    using namespace ZKNeedTypeEnum;
    // Set before the comparisons are built, as they would otherwise not follow the changes made in
    // the loop below.
    mTable->setProperty(kTopNeedToken, kRest, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const notHungry =
        build(ZKTopNeedComparisonFactory(), state(kNeedToTestToken, kHunger, false));
    // Neither a need nor an expected result is described, so the factory's defaults decide both.
    ZKURefCountedPtr<IZKPropertyMap> const byDefault = about(ePerceptionInfo_None);
    std::unique_ptr<IZKComparison> const hungry = build(ZKTopNeedComparisonFactory(), byDefault);
    EXPECT_TRUE(notHungry->compare());
    EXPECT_FALSE(hungry->compare());
    // With false expected, each need other than Hunger has to pass, not only the one present when
    // the comparison was built.
    for (eNeedTypeEnum need : {kNone, kPlay, kRest})
    {
        mTable->setProperty(kTopNeedToken, need, kAllocBucketGeneral);
        EXPECT_TRUE(notHungry->compare()) << need;
    }
    mTable->setProperty(kTopNeedToken, kHunger, kAllocBucketGeneral);
    EXPECT_FALSE(notHungry->compare());
    EXPECT_TRUE(hungry->compare()) << "Hunger, expecting a match, by default";

    // The table does hold Hunger at this point, so passing for None shows that the value comes
    // from the missing table reference and not from mTable.
    ZKURefCountedPtr<IZKPropertyMap> const noTable = state(kNeedToTestToken, kNone, true);
    ZKVariableTableRef::write(*noTable, nullptr);
    EXPECT_TRUE(build(ZKTopNeedComparisonFactory(), noTable)->compare()) << "no table reads None";
}
} // namespace
