// Economy data: items found by group id, and the group ids a screen lists, filtered by each
// group's exhibit-item flags.
#include "game/setting/economy/QXEconomyDataParser.h"

#include "entity/IZKAEntityGroupIDDataFactory.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "game/entity/QXExhibitItemGroupIDData.h"
#include "game/setting/economy/EconomyManagerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Group data with the element's "AdultDisable" and "BabyDisable".
class QXEconomyDataParserTestGroups : public IZKAEntityGroupIDDataFactory
{
public:
    // The id goes back through the reference and the data through the return value. An element
    // without a group id gives the invalid identifier, and absent flags count as false.
    ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) override
    {
        id = element.getPropertyConst<ZKIdentifier>(kEntityGroupIDToken, ZKIdentifier::sInvalidIdentifier);
        return new QXExhibitItemGroupIDData(element.getBool(kAdultDisableToken, false),
                                            element.getBool(kBabyDisableToken, false));
    }
};

class QXEconomyDataParserTest : public EconomyManagerTest
{
protected:
    // Sets one reason for filtering on each of three groups: Rattle is disabled for babies, Bottle
    // for adults, and Ball is hidden by its own inventory entry. Apple has no flag and no group
    // data, so it passes all filters.
    QXEconomyDataParserTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const adultOnly = with(newMap(), kEntityGroupIDToken, animalTestID("Rattle"));
        with(adultOnly, kBabyDisableToken, true);
        ZKURefCountedPtr<IZKPropertyMap> const babyOnly = with(newMap(), kEntityGroupIDToken, animalTestID("Bottle"));
        with(babyOnly, kAdultDisableToken, true);
        mGroups.addGroupDataToMap(*with(newMap(), kEntityGroupIDToDescMapToken, list({adultOnly, babyOnly})));

        ZKURefCountedPtr<IZKPropertyMap> const hidden = item("Ball");
        with(hidden, kShownInInventoryToken, false);
        with(mEconomy, kPlayerInventoryToysToken, list({item("Rattle"), hidden, item("Apple")}));
        // Apple is in both lists, and the name "Food" tells this one from the toy. The empty map
        // at the end has no group id and must not show up in a result.
        with(mEconomy, kPlayerInventoryFoodToken, list({item("Bottle"), with(item("Apple"), kNameToken, ZKStringToken("Food")), newMap()}));
    }
    ZKURefCountedPtr<IZKPropertyMap> item(char const* group)
    {
        return with(newMap(), kEntityGroupIDToken, animalTestID(group));
    }
    static std::vector<std::string> names(QXEconomyDataParser::IDs const& ids)
    {
        std::vector<std::string> out;
        for (ZKIdentifier const& id : ids)
        {
            out.emplace_back(id.getToken().getStr().c_str());
        }
        return out;
    }

    // Comes before the parser, which takes a reference to it.
    ZKAEntityGroupIDMapper mGroups{mResources, new QXEconomyDataParserTestGroups};
    QXEconomyDataParser mParser{mGroups};
    ZKURefCountedPtr<IZKPropertyMap> mEconomy = newMap();
};
} // namespace

// Apple is in both lists, so it shows the order of the search. Bottle is in the food list alone
// and shows that the search goes on after the toys. An unknown group or a missing list gives null.
TEST_F(QXEconomyDataParserTest, ItemsAreFoundByGroupToysFirst)
{
    ZKURefCountedPtr<IZKPropertyMap> const apple = mParser.searchAllCategoriesForEntityByGroupID(*mEconomy, animalTestID("Apple"));
    ASSERT_TRUE(apple);
    // The toy has no name property and the food has one, so its absence proves which of the two
    // was returned.
    EXPECT_FALSE(apple->getPropertyPointerConst<ZKStringToken>(kNameToken)) << "the toy, not the food";
    ZKURefCountedPtr<IZKPropertyMap> const food = mParser.getFoodDataByEntityGroupID(*mEconomy, animalTestID("Apple"));
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getStringToken(kNameToken), ZKStringToken("Food"));
    EXPECT_TRUE(mParser.searchAllCategoriesForEntityByGroupID(*mEconomy, animalTestID("Bottle")));
    EXPECT_FALSE(mParser.searchAllCategoriesForEntityByGroupID(*mEconomy, animalTestID("Nothing")));
    EXPECT_FALSE(mParser.getToyDataByEntityGroupID(*newMap(), animalTestID("Apple"))) << "no list";
}

TEST_F(QXEconomyDataParserTest, GroupListsFollowTheFlagsAndKeepRepeats)
{
    struct Case
    {
        // The flags stand in the order babyDisabled, adultDisabled, hidden. True keeps items of
        // that kind, and false leaves them out.
        QXEconomyDataParser::Include include;
        std::vector<std::string> ids;
    } const cases[] = {
        {{true, true, true}, {"Rattle", "Ball", "Apple", "Bottle", "Apple"}},
        {{false, true, true}, {"Ball", "Apple", "Bottle", "Apple"}},
        {{true, false, true}, {"Rattle", "Ball", "Apple", "Apple"}},
        {{true, true, false}, {"Rattle", "Apple", "Bottle", "Apple"}},
        {{false, false, false}, {"Apple", "Apple"}},
    };
    for (Case const& c : cases)
    {
        QXEconomyDataParser::IDs ids;
        // The second economy in the list is null and must be skipped without changing the result.
        mParser.getEntityGroupIDListFromEconomyList({mEconomy, nullptr}, ids, c.include);
        EXPECT_EQ(names(ids), c.ids) << c.include.babyDisabled << c.include.adultDisabled << c.include.hidden;
    }
    QXEconomyDataParser::IDs ids;
    // The same filter on a single list. Of the three food entries Bottle is disabled for adults
    // and the last has no group, so Apple remains.
    mParser.getEntityGroupIDList(*mEconomy->getPropertyVector(kPlayerInventoryFoodToken), ids, {false, false, false});
    EXPECT_EQ(names(ids), (std::vector<std::string>{"Apple"}));
}
