// Economy data: items found by group id, and the group ids a screen lists, filtered by each
// group's exhibit-item flags.
#include "game/setting/economy/QXEconomyDataParser.h"

#include "entity/ZKAEntityGroupIDMapper.h"
#include "game/entity/QXExhibitItemGroupIDData.h"
#include "game/entity/QXExhibitItemGroupIDDataFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "game/setting/economy/EconomyManagerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class QXEconomyDataParserTest : public EconomyManagerTest
{
protected:
    QXEconomyDataParserTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const adultOnly = group("Rattle", {u"Toys/Rattle"});
        with(adultOnly, kBabyDisableToken, true);
        ZKURefCountedPtr<IZKPropertyMap> const babyOnly = group("Bottle", {u"Food/Bottle"});
        with(babyOnly, kAdultDisableToken, true);
        mGroups.addGroupDataToMap(*with(newMap(), kEntityGroupIDToDescMapToken, list({adultOnly, babyOnly})));

        ZKURefCountedPtr<IZKPropertyMap> const hidden = item("Ball");
        with(hidden, kShownInInventoryToken, false);
        with(mEconomy, kPlayerInventoryToysToken, list({item("Rattle"), hidden, item("Apple")}));
        with(mEconomy, kPlayerInventoryFoodToken, list({item("Bottle"), with(item("Apple"), kNameToken, ZKStringToken("Food")), newMap()}));
    }
    // A group of the group id mapper's configuration with these description names.
    ZKURefCountedPtr<IZKPropertyMap> group(char const* id, std::initializer_list<char16_t const*> descriptions)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kEntityGroupIDToken, animalTestID(id));
        if (descriptions.size() == 0)
        {
            return map;
        }
        ZKURefCountedPtr<IZKPropertyVector> const names(new ZKPropertyVector);
        for (char16_t const* name : descriptions)
        {
            names->addProperty(kPropertyType_unicodestring, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                                kAllocBucketGeneral, ZKUnicodeString(name)));
        }
        return with(map, kEntityDescriptionNameListToken, names);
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

    ZKAEntityGroupIDMapper mGroups{mResources, new QXExhibitItemGroupIDDataFactory};
    QXEconomyDataParser mParser{mGroups};
    ZKURefCountedPtr<IZKPropertyMap> mEconomy = newMap();
};
} // namespace

// The game's group data: the group's description names in order and its two flags (false when
// absent); a group without names has no data, though its id is still read.
TEST_F(QXEconomyDataParserTest, TheGroupDataFactoryReadsNamesAndFlags)
{
    struct Case
    {
        ZKURefCountedPtr<IZKPropertyMap> element;
        bool hasData;
        std::vector<std::u16string> names;
        bool adultDisabled;
        bool babyDisabled;
    } const cases[] = {
        {with(with(group("Swing", {u"Toys/Swing", u"Toys/BigSwing"}), kAdultDisableToken, true), kBabyDisableToken,
              false),
         true, {u"Toys/Swing", u"Toys/BigSwing"}, true, false},
        {with(group("Bowl", {u"Food/Bowl"}), kBabyDisableToken, true), true, {u"Food/Bowl"}, false, true},
        {group("Empty", {}), false, {}, false, false},
        {with(group("Listless", {}), kEntityDescriptionNameListToken,
              ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector)),
         false, {}, false, false},
    };
    QXExhibitItemGroupIDDataFactory factory;
    for (Case const& c : cases)
    {
        ZKIdentifier id;
        std::unique_ptr<ZKAEntityGroupIDData> const data(factory.createGroupData(*c.element, id));
        ZKIdentifier const& expected = c.element->getPropertyConst<ZKIdentifier>(kEntityGroupIDToken);
        std::string const name = expected.getToken().getStr().c_str();
        EXPECT_EQ(id, expected) << name;
        ASSERT_EQ(data != nullptr, c.hasData) << name;
        if (!data)
            continue;
        std::vector<std::u16string> names;
        for (ZKUnicodeString const& description : data->getEntityDescriptionNames())
            names.emplace_back(description.c_str());
        EXPECT_EQ(names, c.names) << name;
        auto const* const item = dynamic_cast<QXExhibitItemGroupIDData const*>(data.get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isAdultDisabled(), c.adultDisabled) << name;
        EXPECT_EQ(item->isBabyDisabled(), c.babyDisabled) << name;
    }
}

TEST_F(QXEconomyDataParserTest, ItemsAreFoundByGroupToysFirst)
{
    ZKURefCountedPtr<IZKPropertyMap> const apple = mParser.searchAllCategoriesForEntityByGroupID(*mEconomy, animalTestID("Apple"));
    ASSERT_TRUE(apple);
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
        mParser.getEntityGroupIDListFromEconomyList({mEconomy, nullptr}, ids, c.include);
        EXPECT_EQ(names(ids), c.ids) << c.include.babyDisabled << c.include.adultDisabled << c.include.hidden;
    }
    QXEconomyDataParser::IDs ids;
    mParser.getEntityGroupIDList(*mEconomy->getPropertyVector(kPlayerInventoryFoodToken), ids, {false, false, false});
    EXPECT_EQ(names(ids), (std::vector<std::string>{"Apple"}));
}
