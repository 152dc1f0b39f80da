/*
 * Checks that the scheduler marks at most one entry dirty per update, taking entries in the order
 * they were added. The fixture adds three entries that it owns itself, and flags() shows their
 * state as a string of three characters, so each expectation reads as a picture of the list.
 */
#include "resource/ZKRoundRobinScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class ZKRoundRobinSchedulerTest : public ::testing::Test
{
protected:
    ZKRoundRobinSchedulerTest()
    {
        for (std::unique_ptr<ZKCacheable>& entry : mEntries)
        {
            entry = std::make_unique<ZKCacheable>();
            mScheduler.add(entry.get());
        }
    }
    // Each entry's state: 'x' dirty, '-' clean, ' ' destroyed.
    std::string flags() const
    {
        std::string out;
        for (std::unique_ptr<ZKCacheable> const& entry : mEntries)
        {
            out += entry == nullptr ? ' ' : entry->isDirty() ? 'x' : '-';
        }
        return out;
    }

    // Declared before the entries, so they are destroyed first, while the scheduler still exists.
    ZKRoundRobinScheduler mScheduler;
    std::unique_ptr<ZKCacheable> mEntries[3];
};

TEST_F(ZKRoundRobinSchedulerTest, FlagsOneEntryPerUpdateInTheOrderAdded)
{
    EXPECT_EQ(flags(), "---");
    mScheduler.update();
    EXPECT_EQ(flags(), "x--");
    mScheduler.update();
    EXPECT_EQ(flags(), "xx-");
    mScheduler.update();
    EXPECT_EQ(flags(), "xxx");
    // The second entry is cleared before the first, yet the first is flagged first: the turn
    // follows the order of adding, not of clearing.
    mEntries[1]->clearDirty();
    mEntries[0]->clearDirty();
    mScheduler.update();
    EXPECT_EQ(flags(), "x-x") << "the turn comes round to the first again";
    mScheduler.update();
    EXPECT_EQ(flags(), "xxx");
}

TEST_F(ZKRoundRobinSchedulerTest, PassesOverDestroyedAndStillFlaggedEntries)
{
    mEntries[0]->markDirty();
    mEntries[1].reset();
    // The turn passes a dirty entry and a destroyed one within a single update and flags the
    // third.
    mScheduler.update();
    EXPECT_EQ(flags(), "x x");
    mScheduler.update();
    EXPECT_EQ(flags(), "x x") << "nothing is due";
    mEntries[0]->clearDirty();
    mScheduler.update();
    EXPECT_EQ(flags(), "x x");
    // The string looks the same as before clearDirty(), so it matches only if the first entry was
    // flagged again.
    EXPECT_TRUE(mEntries[0]->isDirty());

    for (std::unique_ptr<ZKCacheable>& entry : mEntries)
    {
        entry.reset();
    }
    mScheduler.update();
    mEntries[2] = std::make_unique<ZKCacheable>();
    mScheduler.add(mEntries[2].get());
    mScheduler.update();
    EXPECT_EQ(flags(), "  x") << "a later entry still gets its turn";
}

TEST_F(ZKRoundRobinSchedulerTest, AnEntryLeavesTheListWhenItsObjectGoes)
{
    mScheduler.update();
    EXPECT_EQ(flags(), "x--");
    mEntries[0].reset();
    mEntries[1].reset();
    mScheduler.update();
    EXPECT_EQ(mScheduler.getEntryCount(), 1u);
    EXPECT_EQ(flags(), "  x") << "the turn stays with the next live entry";

    // Pickers made and dropped with entities, a thousand of them.
    ZKRoundRobinScheduler scheduler;
    std::vector<std::unique_ptr<ZKCacheable>> pickers(1000);
    for (std::unique_ptr<ZKCacheable>& picker : pickers)
    {
        picker = std::make_unique<ZKCacheable>();
        scheduler.add(picker.get());
        scheduler.update();
    }
    // Being flagged does not take an entry off the list: all thousand have had their turn and are
    // still counted.
    EXPECT_EQ(scheduler.getEntryCount(), 1000u);
    pickers.clear();
    scheduler.update();
    EXPECT_EQ(scheduler.getEntryCount(), 0u);
}

TEST(ZKRoundRobinSchedulerEmptyTest, AnEmptySchedulerDoesNothing)
{
    ZKRoundRobinScheduler scheduler;
    scheduler.update();
    ZKCacheable late;
    scheduler.add(&late);
    scheduler.update();
    EXPECT_TRUE(late.isDirty());
}
} // namespace
