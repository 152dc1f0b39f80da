/*
 * Exercises the cache's ways of dropping entries: full eviction, eviction by type, eviction under
 * a time budget and collection by age. A resource may go only when nothing but the cache refers to
 * it, so a test steers the outcome by keeping or dropping the pointers that add and find return.
 * Dropped resources also leave the resident figures in mStats, so the tests can check those beside
 * the entry count.
 */
#include "resource/ZKAResourceCache.h"
#include "ResourceTestSupport.h"
#include "resource/ZKAResourceEventStats.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ZKAResourceCacheTest : public ::testing::Test
{
protected:
    // A resource of its own, cached under its name; the test keeps no reference unless it asks.
    ZKURefCountedConstPtr<TestResource> add(char16_t const* name, std::string text = "data",
                                            ZKUResourceType type = kResourceTypeXml)
    {
        ZKURefCountedPtr<TestResource> const resource(new TestResource(ZKUResourceName(name), type));
        resource->text = std::move(text);
        // Recorded here because addResource does not count loads: two calls of add give a total of
        // 2 below. The unload noted when the resource is dropped needs this load to balance it.
        mStats.recordResourceLoaded(*resource);
        mCache.addResource(ZKUResourceKey(ZKUnicodeString(name), type), resource);
        return resource;
    }
    ZKURefCountedConstPtr<IZKUResource> find(char16_t const* name, ZKUResourceType type = kResourceTypeXml)
    {
        // The result is a reference of its own, so the entry counts as used for as long as a
        // caller keeps it.
        return mCache.findResource(ZKUResourceKey(ZKUnicodeString(name), type));
    }

    RecordingReportWriter mWriter;
    ZKAResourceEventStats mStats{mWriter, false};
    SteppingClockSal mSal;
    // Built from mStats and mSal, so it is declared after both and destroyed before them.
    ZKAResourceCache mCache{mStats, mSal};
};

// True from an eviction means that it ran to its end, which holds at once when there is nothing to
// visit.
TEST_F(ZKAResourceCacheTest, EmptyCacheFinishesEveryEviction)
{
    EXPECT_TRUE(mCache.evictUnusedResources());
    EXPECT_TRUE(mCache.evictUnusedResourcesByType(kResourceTypeXml));
    EXPECT_TRUE(mCache.timedEvict(1));
    mCache.garbageCollect(5000);
    EXPECT_EQ(mCache.numResources(), 0u);
    EXPECT_FALSE(find(u"none.xml"));
}

TEST_F(ZKAResourceCacheTest, HeldResourceIsNeverDropped)
{
    ZKURefCountedConstPtr<TestResource> const held = add(u"cache/held.xml");
    // The returned pointer dies with this statement, which leaves the cache as the only holder. Of
    // the two loads one stays resident, with the 4 bytes of "data", while the total remains 2.
    add(u"cache/free.xml");

    EXPECT_TRUE(mCache.evictUnusedResources());
    mCache.garbageCollect(1000);
    mCache.garbageCollect(100000);
    EXPECT_EQ(mCache.numResources(), 1u);
    EXPECT_EQ(find(u"cache/held.xml"), held);
    EXPECT_EQ(mStats.getResidentCount(), 1u);
    EXPECT_EQ(mStats.getResidentBytes(), 4u);
    EXPECT_EQ(mStats.getTotalLoads(), 2u);
}

TEST_F(ZKAResourceCacheTest, OneEvictionDropsWhatADroppedResourceHeld)
{
    // The held resource orders first, so the walk passes it while it is still held.
    ZKURefCountedConstPtr<TestResource> inner = add(u"chain/first_inner.xml");
    ZKURefCountedConstPtr<TestResource> outer = add(u"chain/second_outer.xml");
    // Writing through the cast is allowed because add created the object non-const.
    const_cast<TestResource&>(*outer).held = inner;
    // Both local pointers must go before the eviction. Then the cache alone holds outer, and
    // dropping outer frees inner, which the same call has to come back for.
    inner.release();
    outer.release();

    EXPECT_TRUE(mCache.evictUnusedResources());
    EXPECT_EQ(mCache.numResources(), 0u);
    EXPECT_EQ(mStats.getResidentCount(), 0u);
}

TEST_F(ZKAResourceCacheTest, EvictionByTypeLeavesOtherTypes)
{
    add(u"typed/a.xml");
    add(u"typed/b.mat", "data", kResourceTypeMat);

    EXPECT_TRUE(mCache.evictUnusedResourcesByType(kResourceTypeMat));
    EXPECT_EQ(mCache.numResources(), 1u);
    EXPECT_TRUE(find(u"typed/a.xml"));
}

TEST_F(ZKAResourceCacheTest, TimedEvictionStopsWhenTheBudgetIsSpent)
{
    for (char16_t const* name : {u"timed/a.xml", u"timed/b.xml", u"timed/c.xml"})
    {
        add(name);
    }
    // With a step of 10 the budget of 5 is overspent at the first check, so one of the three
    // entries goes and false reports unfinished work.
    mSal.step = 10;

    EXPECT_FALSE(mCache.timedEvict(5));
    EXPECT_EQ(mCache.numResources(), 2u) << "one drop, then the budget is checked";
    EXPECT_TRUE(mCache.timedEvict(0)) << "0 is no limit";
    EXPECT_EQ(mCache.numResources(), 0u);
}

TEST_F(ZKAResourceCacheTest, DeathTimerStartsAtTheFirstCollectionThatSeesItUnused)
{
    add(u"timer/fresh.xml");

    // This collection only starts the timer. At 1099 the resource has been unused for 99 and
    // stays; at 1100 it reaches 100 and goes, so the limit itself counts as expired.
    mCache.garbageCollect(1000);
    EXPECT_EQ(mCache.numResources(), 1u);
    mCache.garbageCollect(1099);
    EXPECT_EQ(mCache.numResources(), 1u);
    mCache.garbageCollect(1100);
    EXPECT_EQ(mCache.numResources(), 0u);
}

TEST_F(ZKAResourceCacheTest, FoundResourceGoesAtTheNextCollectionOnceReleased)
{
    add(u"timer/found.xml");
    // The result is discarded at once, so the cache is again the only holder. Having been found,
    // the entry gets no waiting period, unlike the fresh one above, which survives its first
    // collection.
    find(u"timer/found.xml");

    mCache.garbageCollect(100);
    EXPECT_EQ(mCache.numResources(), 0u);
}

TEST_F(ZKAResourceCacheTest, AddingUnderAKeyReplacesAndRestartsTheTimer)
{
    add(u"timer/replaced.xml", "old");
    // Starts the timer of the old resource. Had the replacement inherited it, the collection at
    // 1100 would see 100 elapsed and drop the new one.
    mCache.garbageCollect(1000);
    add(u"timer/replaced.xml", "new");

    mCache.garbageCollect(1100);
    ASSERT_EQ(mCache.numResources(), 1u) << "the timer started afresh at 1100";
    EXPECT_EQ(static_cast<TestResource const&>(*find(u"timer/replaced.xml")).text, "new");
}
} // namespace
