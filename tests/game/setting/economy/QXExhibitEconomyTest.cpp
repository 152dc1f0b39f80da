// An exhibit's hearts, stars and ranks, and their save, through the economy that owns them.
#include "game/setting/economy/EconomyManagerTestSupport.h"

#include "game/setting/economy/QXExhibitEconomy.h"
#include "game/setting/economy/QXSavedCount.h"
#include "logic/progress/ZKARank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Fixture for a single exhibit, "Pen". A test sets the rank table with ranks(), builds the
// economy, activates the pen, then earns hearts or loads a save. It compares the text of state(),
// so one string checks the rank, the total stars, the stars towards the rank and the hearts
// together.
class QXExhibitEconomyTest : public EconomyManagerTest
{
protected:
    QXExhibitEconomyTest() { tokenConstants(1000, 1, 0, 0); }

    IQXRankView const& exhibit() { return *economy().getEconomyForExhibit(animalTestID("Pen")); }
    // "rank R, stars S (T towards the rank), hearts H".
    std::string state()
    {
        // The total of stars keeps growing through rank-ups, while the stars towards the rank
        // start again at 0. That count and the hearts are what has been collected so far, not what
        // is still needed.
        IQXRankView const& view = exhibit();
        return "rank " + std::to_string(view.getRank()->getIndex()) + ", stars " + std::to_string(view.getStarCount()) +
               " (" + std::to_string(view.getStarsToRank().getValue()) + "), hearts " +
               std::to_string(view.getToStars().getValue());
    }
    // Takes ready property values instead of numbers, so that a case chooses the stored type too,
    // such as an int of -1 or a float NAN where a count belongs.
    ZKURefCountedPtr<IZKPropertyMap> savedEntry(ZKPropertyValue* rankIndex, ZKPropertyValue* stars,
                                                ZKPropertyValue* towardsRank, ZKPropertyValue* hearts)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = with(newMap(), kSettingIDToken, animalTestID("Pen"));
        entry->addProperty(kRankIndexToken, rankIndex);
        entry->addProperty(kNumStarsToken, stars);
        // The stars towards the rank and the hearts sit in separate nested maps under the same
        // key, which is why a report about either one names "UnsignedIntValue".
        ZKURefCountedPtr<IZKPropertyMap> const rankData = newMap();
        rankData->addProperty(kUnsignedIntValueToken, towardsRank);
        ZKURefCountedPtr<IZKPropertyMap> const starsData = newMap();
        starsData->addProperty(kUnsignedIntValueToken, hearts);
        with(entry, kRankDataToken, rankData);
        return with(entry, kStarsDataToken, starsData);
    }
    // The stored type follows the argument's type: 9u is saved as unsigned, -1 as int and 2.0f as
    // float, so the suffixes in the case tables matter.
    template <class T> static ZKPropertyValue* value(T const& payload)
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
    }
    void load(ZKURefCountedPtr<IZKPropertyMap> const& entry, unsigned int version)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        out->addProperty(kPropertyType_propertymap, value(entry));
        economy().loadFromPropertyMap(*with(newMap(), kExhibitEconomyListToken, out), version);
    }
};
} // namespace

TEST_F(QXExhibitEconomyTest, HeartsFillStarsAndStarsRaiseTheRankOneMessageEach)
{
    // Each pair is hearts per star, then stars to the next rank. The 0 in the last pair means that
    // no rank follows, so stars towards it just add up.
    ranks({{10, 3}, {10, 3}, {20, 0}});
    economy();
    activate("Pen");
    // At 10 hearts a star, 35 hearts give 3 stars and leave 5; the third star completes rank 0, so
    // the stars towards the next rank return to 0.
    earnHearts(35);
    EXPECT_EQ(state(), "rank 1, stars 3 (0), hearts 5");
    EXPECT_EQ(heard(), (std::vector<std::string>{"rank 1"}));

    // A rank-up changes the hearts per star for the rest of the same award.
    earnHearts(25 + 30 + 40);
    // The 5 hearts left over plus 95 make 100. Three stars at 10 take 30 and reach rank 2; the
    // other 70 give three stars at 20 and leave 10.
    EXPECT_EQ(state(), "rank 2, stars 9 (3), hearts 10") << "3 stars at 10 hearts, then 3 at 20";
    EXPECT_EQ(heard(), (std::vector<std::string>{"rank 1", "rank 2"}));
    ASSERT_EQ(mReports.lines.size(), 2u);
    EXPECT_EQ(mReports.lines[1], "Exhibit rank earned: Pen, rank index 2, stars 9 (3 towards the next rank), hearts "
                                 "10 towards the next star, tokens 0");
}

TEST_F(QXExhibitEconomyTest, ZeroThresholdsCollectWithoutLimitUpToTheCap)
{
    // With no star threshold, 100 hearts at 5 a star stay at rank 0 with 20 stars. With no heart
    // threshold, no star is ever made and hearts stop at 99999: 99990 + 20 would be 100010, and
    // one more heart at the cap changes nothing.
    struct Case
    {
        RankData rank;
        std::vector<int> awards;
        char const* expected;
    } const cases[] = {
        {{5, 0}, {100}, "rank 0, stars 20 (20), hearts 0"},
        {{0, 3}, {99990, 20}, "rank 0, stars 0 (0), hearts 99999"},
        {{0, 3}, {99999, 1}, "rank 0, stars 0 (0), hearts 99999"},
    };
    for (Case const& c : cases)
    {
        // The old economy has to go before the new ranks are set, so that economy() builds one
        // from this case's table and no hearts or stars carry over.
        mEconomy.reset();
        ranks({c.rank, {1, 1}});
        economy();
        activate("Pen");
        for (int award : c.awards)
        {
            earnHearts(award);
        }
        EXPECT_EQ(state(), c.expected) << c.rank.heartsPerStar << "/" << c.rank.starsToNextRank;
    }
}

TEST_F(QXExhibitEconomyTest, ASaveRestoresTheExhibitAndOlderOrDamagedSavesStartSafely)
{
    ranks({{10, 3}, {10, 3}, {20, 0}});
    economy();
    activate("Pen");
    earnHearts(35);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    economy().saveToPropertyMap(*save);
    // Loading an empty map puts the exhibit back to zero, which proves that the values after the
    // next load come from the save.
    economy().loadFromPropertyMap(*newMap(), 12);
    EXPECT_EQ(state(), "rank 0, stars 0 (0), hearts 0");
    economy().loadFromPropertyMap(*save, 12);
    EXPECT_EQ(state(), "rank 1, stars 3 (0), hearts 5");

    // The same entry is read at version 12 but ignored at version 3. A rank index past the table
    // falls back to the last rank with a report and keeps the other counts, while negative, NAN
    // and infinite values become 0 without one.
    struct Case
    {
        ZKURefCountedPtr<IZKPropertyMap> entry;
        unsigned int version;
        char const* expected;
        char const* report;
    } const cases[] = {
        {savedEntry(value(2u), value(9u), value(1u), value(4u)), 12, "rank 2, stars 9 (1), hearts 4", nullptr},
        {savedEntry(value(2u), value(9u), value(1u), value(4u)), 3, "rank 0, stars 0 (0), hearts 0", nullptr},
        {savedEntry(value(7u), value(9u), value(1u), value(4u)), 12, "rank 2, stars 9 (1), hearts 4",
         "Exhibit rank: the saved rank index 7 is beyond the 3 ranks; the last rank is taken."},
        {savedEntry(value(-1), value(-5), value(NAN), value(-3.0f)), 12, "rank 0, stars 0 (0), hearts 0", nullptr},
        {savedEntry(value(1), value(INFINITY), value(2.0f), value(-2)), 12, "rank 1, stars 0 (2), hearts 0", nullptr},
    };
    for (Case const& c : cases)
    {
        mErrors.reports.clear();
        load(c.entry, c.version);
        EXPECT_EQ(state(), c.expected) << c.version;
        EXPECT_EQ(mErrors.reports, c.report != nullptr ? std::vector<std::string>{c.report} : std::vector<std::string>{});
    }
}

TEST_F(QXExhibitEconomyTest, CountsBeyondWhatAGameReachesReadAsZeroWithAReport)
{
    // The last rank asks for stars too, so stars towards it wrap within it.
    ranks({{10, 3}, {10, 3}, {20, 3}});
    economy();
    activate("Pen");
    unsigned int const largest = QXSavedCount::kLargestCount;
    // The limit is written out in this text, so a change to kLargestCount needs a change here and
    // in the expected states below.
    auto const beyond = [](char const* key, char const* count) {
        return std::string("Economy save: the count \"") + key + "\" of " + count +
               " is more than a game reaches (1000000); it is taken as 0.";
    };
    // The limit itself is still accepted; one more is not, whether stored as unsigned or int. A
    // rank index over the limit becomes 0, unlike the 7 in the test above, which became the last
    // rank.
    struct Case
    {
        ZKURefCountedPtr<IZKPropertyMap> entry;
        char const* expected;
        std::vector<std::string> reports;
    } const cases[] = {
        {savedEntry(value(2u), value(9u), value(largest), value(largest)), "rank 2, stars 9 (1000000), hearts 1000000",
         {}},
        {savedEntry(value(largest + 1), value(static_cast<int>(largest) + 1), value(1.5e9f), value(4294967295u)),
         "rank 0, stars 0 (0), hearts 0",
         {beyond("RankIndex", "1000001"), beyond("NumStars", "1000001"), beyond("UnsignedIntValue", "1500000000"),
          beyond("UnsignedIntValue", "4294967295")}},
        // A damaged save: 150,994,945 stars towards the next rank, one heart short of a star.
        {savedEntry(value(2u), value(9u), value(150994945u), value(19u)), "rank 2, stars 9 (0), hearts 19",
         {beyond("UnsignedIntValue", "150994945")}},
    };
    for (Case const& c : cases)
    {
        mErrors.reports.clear();
        load(c.entry, 12);
        EXPECT_EQ(state(), c.expected);
        EXPECT_EQ(mErrors.reports, c.reports);
    }
    // Continues from the last case, so that case must stay last: 19 + 1 hearts fill one star at
    // 20, which takes the stars from 9 to 10 and those towards the rank from 0 to 1.
    earnHearts(1);
    EXPECT_EQ(state(), "rank 2, stars 10 (1), hearts 0");
}
