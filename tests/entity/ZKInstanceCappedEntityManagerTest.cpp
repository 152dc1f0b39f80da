/*
 * Checks how caps per kind and a cap on the total decide whether an entity may spawn and which
 * older one gives way. create() asks the capped manager for an entity, the removal operator
 * records the ids of those given up, and a listener logs the room left after each change. The
 * expected numbers rest on two values of the set-up: a total of 20, and ids that start at 100.
 */
#include "entity/ZKInstanceCappedEntityManager.h"
#include "entity/SpawningFakes.h"
#include "entity/ZKLowestSpawnedObjectSelector.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{
using Counts = std::vector<std::tuple<std::string, int, unsigned int>>;

// Marks the entities that give way.
class MarkRemoved : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override { marked.push_back(map.getInt(kGUIDToken)); }
    std::vector<int> marked;
};

// "InstanceCountChanged" as (identifier, room left in the kind, room left in all).
class CountMessages : public ZKUListener
{
public:
    explicit CountMessages(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::InstanceCountChanged, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast holds only because this listener subscribes to a single message, one that
        // carries a property map.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        log.emplace_back(map.getPropertyConst<ZKIdentifier>(kIdentifierToken).getToken().getStr().c_str(),
                         map.getInt(kIntValueToken), map.getUnsignedInt(kTotalQuantityToken));
    }
    Counts log;
};

class CapTest : public SpawningTest
{
protected:
    CapTest() : mRemoval(new MarkRemoved), mCaps(mBus, mSettings, mClock, mRemoval) {}

    void cap(char const* kind, int n)
    {
        mCaps.setInstanceCap(ZKStringToken(kind), ZKIdentifier(ZKStringToken(kind)), 0, n);
    }
    IZKEntity* create(char const* kind)
    {
        // Moves the clock so that each object has its own spawn time; otherwise "oldest" would be
        // undecided.
        mClock.now += 1.0f;
        ZKURefCountedPtr<IZKPropertyMap> map = this->kind(kind);
        return mCaps.tryCreateEntity(ZKStringToken(kind), map);
    }
    MarkRemoved& removal() { return static_cast<MarkRemoved&>(*mRemoval); }

    ZKURefCountedPtr<IZKPropertyMapOperator> mRemoval;
    // Built from mRemoval, so it must stay declared after it.
    ZKInstanceCappedEntityManager mCaps;
    CountMessages mCounts{mBus};
};
} // namespace

TEST_F(CapTest, AFullCapRemovesItsOldestWithTheRemovalOperatorBeforeSpawning)
{
    cap("Ball", 3);
    for (int i = 0; i < 3; ++i)
    {
        create("Ball");
    }
    mCounts.log.clear();
    ASSERT_NE(create("Ball"), nullptr);
    EXPECT_EQ(removal().marked, std::vector<int>{100});
    // Three balls leave 20 - 3 = 17 in all. The removal is reported first, with room for 1 ball
    // and 18 in all, then the spawn takes both back down.
    EXPECT_EQ(mCounts.log, (Counts{{"Ball", 1, 18}, {"Ball", 0, 17}}));
    EXPECT_EQ(create("Kite"), nullptr) << "a kind without cap";
}

TEST_F(CapTest, AtTheTotalTheOldestCappedObjectOfAnyKindGivesWay)
{
    cap("Ball", 5);
    cap("Kite", 5);
    mCaps.setTotalInstanceCap(3);
    // The kite comes first and gets id 100, so it must give way to a ball although the ball's own
    // cap still has room.
    create("Kite");
    create("Ball");
    create("Ball");
    EXPECT_EQ(mCaps.getFreeTotal(), 0);
    ASSERT_NE(create("Ball"), nullptr);
    EXPECT_EQ(removal().marked, std::vector<int>{100});
    EXPECT_EQ(mCaps.getFreeTotal(), 0);
}

TEST_F(CapTest, ANegativeFreeTotalRemovesNothingForTheTotalUntilItIsZero)
{
    cap("Ball", 5);
    for (int i = 0; i < 3; ++i)
    {
        create("Ball");
    }
    mCaps.setTotalInstanceCap(2);
    // Three objects under a total of 2 leave 2 - 3 = -1.
    EXPECT_EQ(mCaps.getFreeTotal(), -1);
    // Still the message of the third spawn, 20 - 3 = 17: changing the total sends none.
    EXPECT_EQ(std::get<2>(mCounts.log.back()), 17u);
    ASSERT_NE(create("Ball"), nullptr);
    // Only a free total of exactly 0 makes an object give way. At -1 the ball spawns without a
    // removal and the total sinks to -2.
    EXPECT_TRUE(removal().marked.empty());
    EXPECT_EQ(mCaps.getFreeTotal(), -2);
    EXPECT_EQ(std::get<2>(mCounts.log.back()), 0u) << "no room is reported as none";
}

TEST_F(CapTest, CapMinusOneDropsACapAndKeepsItsEntitiesAndTheFreeTotal)
{
    // Dropping a cap that was never set must be harmless.
    cap("Ball", -1);
    EXPECT_EQ(create("Ball"), nullptr);
    cap("Ball", 2);
    create("Ball");
    mCounts.log.clear();
    cap("Ball", -1);
    EXPECT_EQ(mEntities.world().getNumEntities(), 1u);
    // The ball left behind still uses its place in the total: 20 - 1 = 19.
    EXPECT_EQ(mCaps.getFreeTotal(), 19);
    EXPECT_TRUE(mCounts.log.empty());
    EXPECT_EQ(create("Ball"), nullptr);
}

TEST_F(CapTest, ACapLoweredBelowItsCountRemovesOneAndStillRefuses)
{
    cap("Ball", 5);
    for (int i = 0; i < 5; ++i)
    {
        create("Ball");
    }
    cap("Ball", 3);
    // Five balls under a cap of 3 leave room for -2. One removal brings that to -1, which is still
    // no room, so the spawn is refused although an entity was given up.
    EXPECT_EQ(create("Ball"), nullptr);
    EXPECT_EQ(removal().marked, std::vector<int>{100});
    // 20 - 5 + 1 = 16.
    EXPECT_EQ(mCaps.getFreeTotal(), 16);
}

TEST_F(CapTest, OfEqualSpawnTimesTheSelectorKeepsTheFirstMet)
{
    ZKLowestSpawnedObjectSelector oldest;
    int a = 0, b = 0, c = 0;
    for (auto const& handle :
         {ZKSpawnedObjectHandle{2.0f, &a}, ZKSpawnedObjectHandle{1.0f, &b}, ZKSpawnedObjectHandle{1.0f, &c}})
    {
        oldest.operate(handle);
    }
    // The second handle replaces the first because 1.0 is below 2.0. The third only equals it, so
    // the comparison has to be strict.
    EXPECT_EQ(oldest.getFoundHandle().object, &b);
}
