/*
 * Checks slot reuse and deletion in a pool of pointers, using objects that count their own
 * destruction in an int outside the pool.
 */
#include "core/message/ZKUManagedPtrsPool.h"

#include <gtest/gtest.h>

namespace
{
struct Counted
{
    explicit Counted(int& deletions) : deletions(deletions) {}
    ~Counted() { ++deletions; }
    int& deletions;
};

using Pool = ZKUManagedPtrsPool<Counted, kAllocBucketGeneral>;

TEST(ZKUManagedPtrsPoolTest, EmptiedSlotsAreReusedMostRecentFirst)
{
    int deletions = 0;
    Counted a(deletions), b(deletions), c(deletions), d(deletions);
    // This pool must not delete, since the objects live on the stack.
    Pool pool(false);
    EXPECT_EQ(pool.save(nullptr), Pool::kInvalidIndex);
    EXPECT_EQ(pool.save(&a), 0u);
    EXPECT_EQ(pool.save(&b), 1u);
    EXPECT_EQ(pool.save(&c), 2u);
    pool.discard(0, false);
    pool.discard(2, false);
    // Emptying a slot twice, or one that does not exist, changes nothing.
    pool.discard(2, false);
    pool.discard(Pool::kInvalidIndex, false);
    EXPECT_EQ(pool.getCount(), 1u);
    EXPECT_EQ(pool.find(&b), 1u);
    EXPECT_EQ(pool.find(&a), Pool::kInvalidIndex);
    // Slot 0 was emptied before slot 2, so 2 is filled first, then 0, and the pool stays at three
    // slots.
    EXPECT_EQ(pool.save(&d), 2u);
    EXPECT_EQ(pool.save(&a), 0u);
    EXPECT_EQ(pool.getNumSlots(), 3u);
    EXPECT_EQ(deletions, 0);
}

TEST(ZKUManagedPtrsPoolTest, AnOwningPoolDeletesWhatItDiscardsAndStillHolds)
{
    int deletions = 0;
    {
        Pool pool(true);
        pool.save(new Counted(deletions));
        pool.save(new Counted(deletions));
        pool.save(new Counted(deletions));
        pool.discard(1, true);
        EXPECT_EQ(deletions, 1);
    }
    // One deletion came from the discard and two from the pool's destructor.
    EXPECT_EQ(deletions, 3);
}
} // namespace
