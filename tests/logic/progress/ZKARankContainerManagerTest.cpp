/*
 * Checks how rank ladders are put together from configuration data. A named ladder takes its own
 * ranks first, property by property, and falls back to the global rank at the same position for
 * what they leave out. Managers are built from small configurations and then queried by ladder id
 * and rank index. Ids without a ladder get a container with a single empty rank.
 */
#include "logic/progress/ZKARankContainerManager.h"
#include "logic/progress/EconomyTestSupport.h"
#include "logic/progress/ZKARank.h"

#include <gtest/gtest.h>

class ZKARankContainerManagerTest : public EconomyTest
{
protected:
    // Negative hearts leave the property out altogether, which is how a test makes a rank that
    // overrides Stars alone.
    ZKURefCountedPtr<IZKPropertyMap> rank(int stars, int hearts = -1)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(k("Stars"), stars, kAllocBucketGeneral);
        if (hearts >= 0)
        {
            map->setProperty(k("Hearts"), hearts, kAllocBucketGeneral);
        }
        return map;
    }
    // The ladder's own ranks use the same list key as the global ranks, only inside the ladder's
    // map.
    ZKURefCountedPtr<IZKPropertyMap> ladder(char const* name, ZKURefCountedPtr<IZKPropertyVector> const& own)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kIdentifierToken, id(name), kAllocBucketGeneral);
        map->setProperty(kRankListToken, own, kAllocBucketGeneral);
        return map;
    }
    // The global ranks run from 1 to 5 stars with ten times as many hearts, so a value read back
    // tells which rank it came from.
    ZKURefCountedPtr<IZKPropertyMap>
    configuration(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> ladders)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kRankListToken,
                         list({rank(1, 10), rank(2, 20), rank(3, 30), rank(4, 40), rank(5, 50)}),
                         kAllocBucketGeneral);
        map->setProperty(kSpecificRankDataToken, list(ladders), kAllocBucketGeneral);
        return map;
    }
};

TEST_F(ZKARankContainerManagerTest, ALadderReadsItsOverridesFirstThenTheGlobalRanks)
{
    // Pond overrides two of five ranks: the first changes only Stars and keeps the global 10
    // hearts, the second changes both to 200 and 222. Replaced has an empty list and so reads
    // purely global ranks.
    ZKARankContainerManager const ranks(
        configuration({ladder("Pond", list({rank(100), rank(200, 222)})), ladder("Replaced", list({}))}),
        mErrors);
    ZKARankContainer const& pond = ranks.getRankContainer(id("Pond"));
    ASSERT_EQ(pond.size(), 5u);
    struct Case
    {
        int stars;
        int hearts;
    } const expected[] = {{100, 10}, {200, 222}, {3, 30}, {4, 40}, {5, 50}};
    for (unsigned int i = 0; i < 5; ++i)
    {
        ZKARank const* const r = pond.getRank(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getIndex(), i);
        EXPECT_EQ(r->getData()->getInt(k("Stars"), -1), expected[i].stars) << i;
        EXPECT_EQ(r->getData()->getInt(k("Hearts"), -1), expected[i].hearts) << i;
        // At the last index this compares null with null, since getRank answers null past the end.
        EXPECT_EQ(r->getNextRank(), pond.getRank(i + 1)) << i;
    }
    EXPECT_EQ(pond.getFirstRank(), pond.getRank(0));
    EXPECT_EQ(pond.getRank(4)->getNextRank(), nullptr);
    EXPECT_EQ(pond.getRank(5), nullptr);
    EXPECT_EQ(ranks.getRankContainer(id("Replaced")).getRank(0)->getData()->getInt(k("Stars"), -1), 1);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKARankContainerManagerTest, UnknownLaddersAndMissingDataGiveOneEmptyRank)
{
    ZKURefCountedPtr<IZKPropertyMap> const withoutLadders = configuration({});
    withoutLadders->removeProperty(kSpecificRankDataToken);
    // Three kinds of data lack the ladder asked for: one without a ladder list, one that knows
    // only Pond, and a null map.
    for (ZKURefCountedPtr<IZKPropertyMap> const& data :
         {withoutLadders, configuration({ladder("Pond", list({}))}), ZKURefCountedPtr<IZKPropertyMap>()})
    {
        ZKARankContainerManager const ranks(data, mErrors);
        ZKARankContainer const& unknown = ranks.getRankContainer(id("Savanna"));
        // The global ranks are not used as a fallback here: even where the data holds five of
        // them, an unknown ladder has one rank with no properties.
        ASSERT_EQ(unknown.size(), 1u);
        EXPECT_TRUE(unknown.getFirstRank()->getData()->empty());
        EXPECT_EQ(unknown.getFirstRank()->getNextRank(), nullptr);
    }
}

TEST_F(ZKARankContainerManagerTest, ALaterLadderOfTheSameIdentifierReplacesTheFirst)
{
    ZKURefCountedPtr<IZKPropertyMap> const data =
        configuration({ladder("Pond", list({rank(100)})), ladder("Pond", list({rank(900)}))});
    // Puts a number among the ladders through the vector that the map holds. It is reported and
    // skipped, and the ladders beside it still load.
    data->getPropertyVector(kSpecificRankDataToken)->addProperty(kPropertyType_int, value(3));
    ZKARankContainerManager const ranks(data, mErrors);
    // Both ladders are called Pond; the value 900 comes from the second.
    EXPECT_EQ(ranks.getRankContainer(id("Pond")).getFirstRank()->getData()->getInt(k("Stars"), -1), 900);
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"A rank ladder that is no property map is skipped."}));
}
