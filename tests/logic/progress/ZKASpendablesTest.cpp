#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/IZKTierSource.h"
#include "logic/progress/ZKASpendableQuantity.h"
#include "logic/progress/ZKASpendableUnlock.h"
#include "logic/progress/ZKAStarsPredicate.h"
#include "logic/progress/ZKATieredValue.h"

#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// Logs "+id" and "-id" for each marker change asked of it.
class LoggingNewManager : public IZKNewManager
{
public:
    // Returns whatever the test has set, whichever id is asked about and whatever was logged
    // before.
    bool isNew(ZKIdentifier const&) const override { return answer; }
    void enableNew(ZKIdentifier const& id) override
    {
        log += "+" + std::string(id.getToken().getStr().c_str());
    }
    void disableNew(ZKIdentifier const& id) override
    {
        log += "-" + std::string(id.getToken().getStr().c_str());
    }
    ZKANewNode* getNode(ZKIdentifier const&) override { return nullptr; }

    // Holds all calls in one string, so both their number and their order are compared at once.
    std::string log;
    bool answer = false;
};

// Tiers of the given sizes, then none.
class ListedTiers : public IZKTierSource
{
public:
    explicit ListedTiers(std::vector<unsigned int> sizes) : mSizes(std::move(sizes)) {}
    void advanceTier() override { ++mTier; }
    unsigned int getTier() const override { return mTier; }
    // A total of 0 means that no further tier exists; a value then just keeps growing.
    unsigned int getTotalToNextTier() const override { return mTier < mSizes.size() ? mSizes[mTier] : 0; }

private:
    std::vector<unsigned int> mSizes;
    unsigned int mTier = 0;
};

// Ranks of the given sizes; the last keeps its size and advancing on it changes nothing.
class RankLadder : public IZKTierSource
{
public:
    explicit RankLadder(std::vector<unsigned int> sizes) : mSizes(std::move(sizes)) {}
    // Stops at the last index. The list must not be empty, as size() - 1 would wrap round and
    // getTotalToNextTier would read past the end.
    void advanceTier() override { mTier = std::min<unsigned int>(mTier + 1, mSizes.size() - 1); }
    unsigned int getTier() const override { return mTier; }
    unsigned int getTotalToNextTier() const override { return mSizes[mTier]; }

private:
    std::vector<unsigned int> mSizes;
    unsigned int mTier = 0;
};

class StarredTask : public FakeTask
{
public:
    StarredTask(char const* id, unsigned int stars) : FakeTask(id, {}, {}), mStars(stars) {}
    // Fills in the star total alone and leaves the other fields of the output as they were.
    void getUIData(ZKGameTaskUIData& out) const override { out.starsTotal = mStars; }

private:
    unsigned int mStars;
};
} // namespace

class ZKASpendablesTest : public EconomyTest
{
protected:
    // A tiered value's save holding the value.
    ZKURefCountedPtr<IZKPropertyMap> savedValue(unsigned int value)
    {
        ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
        save->setProperty(kUnsignedIntValueToken, value, kAllocBucketGeneral);
        return save;
    }
};

TEST_F(ZKASpendablesTest, AQuantitySpendsOnlyWhatItHasAndLoadsByVersion)
{
    ZKASpendableQuantity quantity(k("Tokens"), 3, mErrors);
    // A spend above the balance is refused whole: nothing is taken, not even the 3 that are there.
    EXPECT_FALSE(quantity.spend(4));
    EXPECT_EQ(quantity.getCurrent(), 3u);
    EXPECT_TRUE(quantity.spend(3));
    EXPECT_EQ(quantity.getCurrent(), 0u);
    quantity.add(9);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    quantity.saveToPropertyMap(*save);
    EXPECT_EQ(save->getUnsignedInt(k("Tokens"), 0u), 9u);

    // Saves below version 4 are not read and give the starting quantity of 3, key or no key. From
    // version 4 on the saved 9 is taken, and a missing key counts as 0.
    struct Case
    {
        unsigned int version;
        bool withKey;
        unsigned int expected;
    } const cases[] = {{3, true, 3}, {0, false, 3}, {4, false, 0}, {4, true, 9}};
    for (Case const& c : cases)
    {
        // The temporary map lives until the end of this statement, long enough for the load to
        // read it.
        quantity.loadFromPropertyMap(c.withKey ? *save : *newMap(), c.version);
        EXPECT_EQ(quantity.getCurrent(), c.expected) << c.version << c.withKey;
    }
}

TEST_F(ZKASpendablesTest, ASpendableUnlockMarksOnceAndClearsOnEverySpend)
{
    LoggingNewManager markers;
    ZKASpendableUnlock tokens(markers, id("TokenUnlock"), k("TokenUnlockQuantity"), 0, mErrors);
    tokens.add(1);
    // The marker is already set, so the second add logs nothing.
    tokens.add(1);
    EXPECT_EQ(markers.log, "+TokenUnlock");
    // The marker is cleared even though the spend is refused and both tokens remain.
    EXPECT_FALSE(tokens.spend(5));
    EXPECT_EQ(tokens.getCurrent(), 2u);
    EXPECT_EQ(markers.log, "+TokenUnlock-TokenUnlock");
    // The refused spend cleared the marker, so this add sets it again.
    tokens.add(1);
    EXPECT_EQ(markers.log, "+TokenUnlock-TokenUnlock+TokenUnlock");

    // After a load the marker's state is the manager's; a new game's is whether it starts with any.
    struct Case
    {
        unsigned int initial;
        unsigned int version;
        bool managerAnswer;
        char const* logAfterAdd;
    } const cases[] = {
        {0, 11, true, ""}, {0, 11, false, "+Kiosk"}, {2, 0, false, ""}, {0, 0, true, "+Kiosk"}};
    // At version 11 the manager's answer decides: true means already marked, so the add logs
    // nothing. At version 0 the answer is ignored: starting with 2 counts as marked, starting with
    // 0 does not.
    for (Case const& c : cases)
    {
        ZKASpendableUnlock loaded(markers, id("Kiosk"), k("TokenUnlockQuantity"), c.initial, mErrors);
        // Has to be set before the load, which is when the answer is asked for.
        markers.answer = c.managerAnswer;
        loaded.loadFromPropertyMap(*newMap(), c.version);
        // The log is shared with the steps above; emptying it after the load leaves only what the
        // add causes.
        markers.log.clear();
        loaded.add(1);
        EXPECT_EQ(markers.log, c.logAfterAdd) << c.initial << " " << c.version;
    }
}

TEST_F(ZKASpendablesTest, ATieredValueWrapsWithinALastTierThatKeepsItsSizeAtOnce)
{
    unsigned int const largest = std::numeric_limits<unsigned int>::max();
    // Traced for sizes 3, 5, 4: adding 51 uses 3 and 5 for the first two tiers, and the remaining
    // 43 wraps in the last one to 43 % 4 = 3. A last tier of size 0 cannot wrap, so 10 over {3, 0}
    // leaves 7 there. Adding 1 to the largest value stops at the largest, which is why the two
    // rows near it expect the same result.
    struct Case
    {
        std::vector<unsigned int> sizes;
        unsigned int saved;
        unsigned int added;
        unsigned int tier;
        unsigned int value;
    } const cases[] = {
        {{3, 5, 4}, 0, 2, 0, 2},
        {{3, 5, 4}, 0, 8, 2, 0},
        {{3, 5, 4}, 0, 12, 2, 0},
        {{3, 5, 4}, 0, 3 + 5 + 4 * 10 + 3, 2, 3},
        {{3, 5, 4}, 2, 0, 0, 2},
        {{3, 5, 3}, 150994945, 1, 2, 0},
        {{3, 5, 4}, largest - 1, 1, 2, (largest - 8) % 4},
        {{3, 5, 4}, largest, 1, 2, (largest - 8) % 4},
        {{1}, 0, 7, 0, 0},
        {{2, 1}, 0, 5, 1, 0},
        {{3, 0}, 0, 10, 1, 7},
    };
    for (Case const& c : cases)
    {
        RankLadder ranks(c.sizes);
        ZKATieredValue stars(ranks, mErrors);
        // Loaded at version 4 because earlier versions would drop the saved value.
        stars.loadFromPropertyMap(*savedValue(c.saved), 4);
        // Crossing the tiers one by one would take about a billion steps for the rows near the
        // largest value, so the last tier has to be wrapped in one go.
        stars.add(c.added);
        EXPECT_EQ(ranks.getTier(), c.tier) << c.saved << " + " << c.added;
        EXPECT_EQ(stars.getValue(), c.value) << c.saved << " + " << c.added;
    }

    // The same results as taking off one tier at a time, for every small start and amount.
    for (unsigned int saved = 0; saved < 20; ++saved)
    {
        // An amount of 0 is included: a loaded value larger than its tier must be settled by the
        // add even when nothing is added.
        for (unsigned int added = 0; added < 40; ++added)
        {
            RankLadder ranks({3, 5, 4});
            ZKATieredValue stars(ranks, mErrors);
            stars.loadFromPropertyMap(*savedValue(saved), 4);
            stars.add(added);
            // An independent ladder serves as the reference, advanced by plain subtraction.
            RankLadder stepped({3, 5, 4});
            unsigned int value = saved + added;
            // The size is read again after each advance, since the next tier may differ. The loop
            // ends because no size in this ladder is 0.
            for (unsigned int size = stepped.getTotalToNextTier(); value >= size;
                 size = stepped.getTotalToNextTier())
            {
                value -= size;
                stepped.advanceTier();
            }
            EXPECT_EQ(ranks.getTier(), stepped.getTier()) << saved << " + " << added;
            EXPECT_EQ(stars.getValue(), value) << saved << " + " << added;
        }
    }
}

TEST_F(ZKASpendablesTest, ATieredValueCrossesTiersAndReportsHowFullTheCurrentOneIs)
{
    ListedTiers tiers({10, 20});
    ZKATieredValue hearts(tiers, mErrors);
    hearts.add(5);
    EXPECT_FLOAT_EQ(hearts.getPercentageComplete(), 0.5f);
    // 5 + 30 = 35 passes tiers of 10 and 20 and leaves 5, now beyond the last listed tier.
    hearts.add(30);
    EXPECT_EQ(tiers.getTier(), 2u);
    EXPECT_EQ(hearts.getValue(), 5u);
    // With no tier left to fill, the value grows without crossing anything and counts as fully
    // complete.
    hearts.add(1000);
    EXPECT_EQ(tiers.getTier(), 2u);
    EXPECT_EQ(hearts.getValue(), 1005u);
    EXPECT_FLOAT_EQ(hearts.getPercentageComplete(), 1.0f);

    ListedTiers second({10, 20});
    ZKATieredValue stars(second, mErrors);
    // 15 passes the tier of 10 and leaves 5 of 20, a quarter.
    stars.add(15);
    EXPECT_FLOAT_EQ(stars.getPercentageComplete(), 0.25f);
    EXPECT_EQ(stars.getTotalToNextTier(), 20u);

    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    hearts.saveToPropertyMap(*save);
    for (auto const& [version, expected] : {std::pair{3u, 0u}, {4u, 1005u}})
    {
        // The load stores 1005 as it is although the current tier holds 20; crossing tiers is left
        // to the next add. Version 3 ignores the save and gives 0.
        stars.loadFromPropertyMap(*save, version);
        EXPECT_EQ(stars.getValue(), expected) << version;
    }
}

// A save may hold an amount near the largest: adding to it stops there, reported once, instead of
// wrapping round to almost nothing.
TEST_F(ZKASpendablesTest, AmountsStopAtTheirLargestValueAndSayItOnce)
{
    unsigned int const largest = std::numeric_limits<unsigned int>::max();
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    save->setProperty(k("Tokens"), largest - 1, kAllocBucketGeneral);
    save->setProperty(kUnsignedIntValueToken, largest - 1, kAllocBucketGeneral);

    ZKASpendableQuantity tokens(k("Tokens"), 0, mErrors);
    tokens.loadFromPropertyMap(*save, 4);
    // Without tiers nothing is ever taken off the value, so it can reach the upper limit.
    ListedTiers noTiers({});
    ZKATieredValue hearts(noTiers, mErrors);
    hearts.loadFromPropertyMap(*save, 4);
    // The first pass already hits the limit, from one below it. The other two stay there and must
    // not report again.
    for (int i = 0; i < 3; ++i)
    {
        tokens.add(5);
        hearts.add(5);
    }
    EXPECT_EQ(tokens.getCurrent(), largest);
    EXPECT_EQ(hearts.getValue(), largest);
    EXPECT_EQ(mErrors.reports.size(), 2u) << "one report for each amount";
    // An amount held at its limit can still be spent in full.
    EXPECT_TRUE(tokens.spend(largest));
    EXPECT_EQ(tokens.getCurrent(), 0u);
}

TEST_F(ZKASpendablesTest, TheStarsPredicateKeepsTasksAwardingStars)
{
    ZKAStarsPredicate const predicate;
    // The boundary case: a task that awards 0 stars is left out.
    EXPECT_FALSE(predicate.check(StarredTask("None", 0)));
    EXPECT_TRUE(predicate.check(StarredTask("Three", 3)));
}
