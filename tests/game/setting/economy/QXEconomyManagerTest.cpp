// The economy manager: hearts and their caps, tokens and their thresholds, challenges, spending,
// the saved economy and missing economy data.
#include "game/setting/economy/EconomyManagerTestSupport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessage.h"
#include "entity/ZKEntity.h"
#include "logic/progress/ZKARank.h"

#include <gtest/gtest.h>

namespace
{
class QXEconomyManagerTest : public EconomyManagerTest
{
protected:
    // Everything is placed in the resources here, but no economy is built yet, so a test can still
    // change or erase a file before its first call of economy().
    QXEconomyManagerTest()
    {
        // Two ranks of 10 hearts a star. The first ends after 3 stars, so most tests stay inside
        // it.
        ranks({{10, 3}, {10, 0}});
        // An award of 10 hearts or more brings 2 tokens. The playset threshold is 4 and the family
        // threshold 9.
        tokenConstants(10, 2, 4, 9);
        addFamily("Panda");
        initialize({"Panda"});
        ZKURefCountedPtr<IZKPropertyVector> const unlockables(new ZKPropertyVector);
        for (auto const& [id, cost] : {std::pair{"Kiosk", "AnimalTestCost"}, std::pair{"Free", ""}})
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry = with(newMap(), kUnlockableIDToken, animalTestID(id));
            with(entry, kUnlockRequirementToken, animalTestID("Task"));
            // "Kiosk" points to the cost key worth 4 tokens. "Free" gets no cost key at all, which
            // makes it free.
            if (*cost != '\0')
            {
                with(entry, kTokenCostKeyToken, key(cost));
            }
            unlockables->addProperty(kPropertyType_propertymap,
                                     ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entry));
        }
        ZKURefCountedPtr<IZKPropertyVector> const keys(new ZKPropertyVector);
        keys->addProperty(kPropertyType_PropertyKey,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, key("Items")));
        // The unlock file names its lists indirectly: "PropertyKeys" holds the key "Items", and
        // the unlockables are found under that key.
        add(u"Economy/UnlockData.xml", with(with(newMap(), kPropertyKeysToken, keys), key("Items"), unlockables));
    }
    void earnTokens(unsigned int tokens) { mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedTokens, tokens)); }
    unsigned int exhibitHearts(char const* exhibit)
    {
        // Reads the hearts collected towards the next star, not the exhibit's total. After 25
        // hearts at 10 a star it gives 5.
        return economy().getEconomyForExhibit(animalTestID(exhibit))->getToStars().getValue();
    }
};
} // namespace

TEST_F(QXEconomyManagerTest, AnAwardOfTheHeartDeltaEarnsTokensAndTheThresholdsAreHeardEachTime)
{
    economy();
    activate("Pen");
    // 9 hearts go to the exhibit but stay under the delta of 10, so there are no tokens and no
    // message.
    earnHearts(9);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 0u) << "one heart short of the delta";
    earnHearts(10);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 2u);
    EXPECT_EQ(heard(), (std::vector<std::string>{"tokens"})) << "2 tokens reach neither cost";
    // 2 + 2 = 4 reaches the playset cost, so "playset" follows "tokens". The family cost of 9 is
    // still out of reach.
    earnTokens(2);
    EXPECT_EQ(heard(), (std::vector<std::string>{"tokens", "tokens", "playset"}));
    earnTokens(9995);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 9999u) << "4 + 9995 is cut to the cap";
    // Already at 9999, so the count stays. The message is still handled, and both thresholds are
    // announced again because they depend on the tokens held and not on a crossing.
    earnTokens(10);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 9999u);
    EXPECT_EQ(heard(), (std::vector<std::string>{"tokens", "tokens", "playset", "tokens", "playset", "family",
                                                 "tokens", "playset", "family"}))
        << "at the cap the thresholds are still announced";
    EXPECT_EQ(exhibitHearts("Pen"), 9u) << "9 + 10: one star of 10";
}

TEST_F(QXEconomyManagerTest, AnAnimalsHeartsStopAtTheCap)
{
    economy();
    activate("Pen");
    // The second row stops at 99999 instead of reaching 100010, the third starts at the cap and
    // stays there, and the fourth shows that a negative award takes nothing away.
    struct Case
    {
        unsigned int before;
        int award;
        unsigned int after;
    } const cases[] = {{0, 3, 3}, {99990, 20, 99999}, {99999, 5, 99999}, {12, -4, 12}};
    for (Case const& c : cases)
    {
        ZKEntity animal(with(with(newMap(), kGUIDToken, 77u), kHeartsTotalToken, c.before));
        ZKURefCountedPtr<IZKPropertyMap> const award = with(newMap(), kIntValueToken, c.award);
        // The handle in the award is what directs the hearts to this animal. The entity lives on
        // the stack for one row, long enough because the check follows the dispatch directly.
        with(award, kEntityHandleToken, ZKEntityHandle(&animal, nullptr));
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EarnedHearts, award));
        EXPECT_EQ(animal.getUnsignedInt(kHeartsTotalToken, 0u), c.after) << c.before << " + " << c.award;
    }
}

TEST_F(QXEconomyManagerTest, HeartsDuringAChallengeAndNegativeAwardsEarnNothing)
{
    economy();
    activate("Pen");
    // A challenge can end in two ways, and both have to return to normal earning.
    for (unsigned int const end : {ZKAMsg::EndChallengeTask, ZKAMsg::QuitChallengeTask})
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartChallengeTask, newMap()));
        // Outside a challenge 15 hearts would make a star, leave 5 over and bring 2 tokens. The
        // zero counts after the loop show that none of this happened.
        earnHearts(15);
        EXPECT_TRUE(economy().isInChallenge());
        mBus.dispatchMessage(ZKPropertyMapMessage(end, newMap()));
    }
    // Sent after the challenges, so the award is refused for being negative and not because a
    // challenge is running.
    earnHearts(-40);
    EXPECT_EQ(exhibitHearts("Pen"), 0u);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 0u);
    EXPECT_TRUE(heard().empty());
    // Shows that earning works again. Without this step the zeros above could also come from a
    // challenge that never ended.
    earnHearts(3);
    EXPECT_EQ(exhibitHearts("Pen"), 3u);
    // Hearts before any setting was activated belong to the empty identifier, whose one empty rank
    // makes a star of each heart.
    mEconomy.reset();
    // Builds a new manager for which no setting has been activated yet.
    economy();
    earnHearts(4);
    EXPECT_EQ(economy().getEconomyForCurrentExhibit()->getStarCount(), 4u);
    EXPECT_EQ(economy().getEconomyForCurrentExhibit(), economy().getEconomyForExhibit(ZKIdentifier()));
}

// Starts with no tokens, so the first three calls separate what is free from what is refused. With
// 5 tokens the kiosk costs 4 and leaves 1, and later steps must not touch that last token.
TEST_F(QXEconomyManagerTest, SpendingTokensOpensUnlockablesAndFamiliesOnlyWhenEnoughAreHeld)
{
    ZKIdentifier const kiosk = animalTestID("Kiosk");
    EXPECT_TRUE(economy().unlockWithTokens(animalTestID("Free"))) << "free and never locked";
    EXPECT_FALSE(economy().unlockWithTokens(kiosk));
    // The second argument says whether tokens are to be charged. With true the family stays closed
    // for lack of tokens, while with false it opens further down and the count remains 1.
    EXPECT_FALSE(economy().unlockAnimalFamily(ZKStringToken("Panda"), true));
    EXPECT_FALSE(family("Panda").isUnlocked());
    earnTokens(5);
    // The kiosk also has the requirement "Task". This call pays and marks the requirement as met,
    // so the kiosk counts as unlocked afterwards.
    EXPECT_TRUE(economy().unlockWithTokensAndFillRequirement(kiosk));
    EXPECT_TRUE(economy().getUnlockManager().isUnlocked(kiosk));
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 1u);
    EXPECT_TRUE(economy().unlockWithTokens(kiosk)) << "already open: free";
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 1u);
    EXPECT_TRUE(economy().unlockAnimalFamily(ZKStringToken("Panda"), false));
    EXPECT_TRUE(family("Panda").isUnlocked());
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 1u);
}

TEST_F(QXEconomyManagerTest, UnlockingAllOpensEveryUnlockableAndEveryFamily)
{
    // No tokens were earned, so opening everything neither needs nor charges any.
    economy().unlockAll();
    EXPECT_TRUE(economy().getUnlockManager().isUnlocked(animalTestID("Kiosk")));
    EXPECT_TRUE(family("Panda").isUnlocked());
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 0u);
}

TEST_F(QXEconomyManagerTest, SavesOfVersionEightOrLowerRestoreNoEconomyAndOneIdLoadsIntoOneEconomy)
{
    economy();
    activate("Pen");
    // 25 hearts make 2 stars and leave 5. The award is 2 tokens, although the delta of 10 fits
    // twice, because an award counts once however large it is.
    earnHearts(25);
    activate("Aviary");
    earnHearts(4);
    // Brings the tokens to 4, exactly the price of the kiosk. The 4 hearts for the second exhibit
    // were too few to add any.
    earnTokens(2);
    ASSERT_TRUE(economy().unlockWithTokens(animalTestID("Kiosk")));
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    economy().saveToPropertyMap(*save);

    // Pen had 5 hearts and the kiosk was open before this call. Both are gone afterwards, so
    // loading an old save also clears the running economy instead of leaving it in place.
    economy().loadFromPropertyMap(*save, 8);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 0u);
    EXPECT_FALSE(economy().getUnlockManager().isUnlocked(animalTestID("Kiosk")));
    EXPECT_EQ(exhibitHearts("Pen"), 0u);

    economy().loadFromPropertyMap(*save, 11);
    EXPECT_EQ(economy().getTokenUnlocksAvailable(), 0u) << "4 earned, 4 spent";
    EXPECT_TRUE(economy().getUnlockManager().isUnlocked(animalTestID("Kiosk")));
    EXPECT_EQ(exhibitHearts("Pen"), 5u);
    EXPECT_EQ(exhibitHearts("Aviary"), 4u);

    // Two entries of one exhibit load one after the other into the same economy: the second wins
    // where it has keys, the first stays where it has none.
    ZKURefCountedPtr<IZKPropertyVector> const list = save->getPropertyVector(kExhibitEconomyListToken, nullptr);
    ASSERT_TRUE(list);
    // Holds just an id and a star count. Loaded after the first entry for Pen, it changes the
    // stars from 2 to 7 and leaves the 5 hearts alone.
    ZKURefCountedPtr<IZKPropertyMap> const second = with(newMap(), kSettingIDToken, animalTestID("Pen"));
    with(second, kNumStarsToken, 7u);
    // The list is the one inside the save map, so the added entry is part of the save when it is
    // loaded again.
    list->addProperty(kPropertyType_propertymap,
                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, second));
    economy().loadFromPropertyMap(*save, 11);
    struct Counter : IZKConstUnaryFunction<IQXRankView>
    {
        void execute(IQXRankView const& view) override { stars.push_back(view.getStarCount()); }
        std::vector<unsigned int> stars;
    } counter;
    economy().forEachEconomy(counter);
    // The save now has three entries, but two share an id and end up in one economy.
    ASSERT_EQ(counter.stars.size(), 2u) << "Aviary and Pen";
    EXPECT_EQ(exhibitHearts("Pen"), 5u);
    EXPECT_EQ(economy().getEconomyForExhibit(animalTestID("Pen"))->getStarCount(), 7u);
    EXPECT_TRUE(mErrors.reports.empty());

    // A damaged save whose list holds something other than a map keeps the rest.
    list->addProperty(kPropertyType_int, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
    economy().loadFromPropertyMap(*save, 11);
    EXPECT_EQ(exhibitHearts("Aviary"), 4u);
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{"Economy: an entry of \"ExhibitEconomyList\" is not a property map; it is skipped."});
}

TEST_F(QXEconomyManagerTest, MissingEconomyFilesLeaveEmptyManagersWithOneReportEach)
{
    // Works because the economy has not been built yet. The files are read when economy() is first
    // called, on the line after these.
    mResources.maps.erase(u"Economy/ExhibitRanks.xml");
    mResources.maps.erase(u"Economy/UnlockData.xml");
    economy();
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "The economy data Economy/ExhibitRanks.xml could not be read; every exhibit has one rank.",
                  "The economy data Economy/UnlockData.xml could not be read; nothing is locked."}));
    activate("Pen");
    // Without rank data the exhibit has one rank at one heart a star, so 30 hearts become 30 stars
    // and no rank is gained.
    earnHearts(30);
    EXPECT_EQ(economy().getEconomyForCurrentExhibit()->getRankCount(), 1u);
    EXPECT_EQ(economy().getEconomyForCurrentExhibit()->getStarCount(), 30u) << "one heart a star by default";
    // With no unlock data the kiosk is unknown, and an unknown id counts as unlocked.
    EXPECT_TRUE(economy().getUnlockManager().isUnlocked(animalTestID("Kiosk")));
}

TEST_F(QXEconomyManagerTest, UnlockDataKeysThatNameNoListAreSkippedWithAReport)
{
    // The map fetched here is the one the resources serve, so the changes below are what the
    // economy reads.
    ZKURefCountedPtr<IZKPropertyMap> const data = mResources.maps[u"Economy/UnlockData.xml"];
    ZKURefCountedPtr<IZKPropertyVector> const keys = data->getPropertyVector(kPropertyKeysToken, nullptr);
    // Two different mistakes: this entry is not a key at all, while "Plain" is a proper key that
    // leads to the number 5 instead of a vector. Each gets its own report, in the order of the
    // entries.
    keys->addProperty(kPropertyType_int, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 4));
    keys->addProperty(kPropertyType_PropertyKey,
                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, key("Plain")));
    with(data, key("Plain"), 5);
    economy();
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{
                  "Unlock data: an entry of \"PropertyKeys\" is not a property key; it is skipped.",
                  "Unlock data: a listed key holds no vector of unlockables; it is skipped."}));
    // The kiosk is locked, which is possible only if the "Items" list was read. With no unlock
    // data it would count as open.
    EXPECT_FALSE(economy().getUnlockManager().isUnlocked(animalTestID("Kiosk"))) << "the good list still loads";
}
