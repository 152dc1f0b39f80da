/*
 * Checks how an item group element becomes group data: which audiences it is withheld from, which
 * description names survive and which id is reported. The fixture builds the element as a property
 * map in memory, passes it to the factory, and the tests inspect both the returned object and the
 * id written through the second argument. Groups with descriptions yield an object, while a
 * missing or empty list yields null and just the id.
 */
#include "entity/EntityTestSupport.h"

#include "core/string/ZKIdentifier.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXExhibitItemGroupIDData.h"
#include "game/entity/QXExhibitItemGroupIDDataFactory.h"
#include "property/PropertyTestSupport.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
class QXExhibitItemGroupIDDataFactoryTest : public EntityTest
{
protected:
    // A group element: its id, its flags when given, and its description list (ending in one entry
    // that is not text) when names is not null.
    ZKURefCountedPtr<IZKPropertyMap> group(char const* id, std::vector<char16_t const*> const* names,
                                           std::optional<bool> adult = {}, std::optional<bool> baby = {})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kEntityGroupIDToken, ZKIdentifier(ZKStringToken(id)), kAllocBucketGeneral);
        // This tests for presence, not for the flag's value: an explicit false is still written,
        // while an empty optional leaves the property out of the map.
        if (adult)
        {
            map->setProperty(kAdultDisableToken, *adult, kAllocBucketGeneral);
        }
        if (baby)
        {
            map->setProperty(kBabyDisableToken, *baby, kAllocBucketGeneral);
        }
        if (names != nullptr)
        {
            ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector());
            for (char16_t const* name : *names)
            {
                list->addProperty(kPropertyType_unicodestring, makeValue(ZKUnicodeString(name)));
            }
            // Empty names give a list that is present but has no entries, unlike null names, where
            // the property is not set at all.
            if (!names->empty())
            {
                list->addProperty(kPropertyType_int, makeValue(7));
            }
            map->setProperty(kEntityDescriptionNameListToken, list, kAllocBucketGeneral);
        }
        return map;
    }

    QXExhibitItemGroupIDDataFactory mFactory;
};

TEST_F(QXExhibitItemGroupIDDataFactoryTest, AGroupListsItsDescriptionsAndWhoItIsWithheldFrom)
{
    struct Case
    {
        std::optional<bool> adult;
        std::optional<bool> baby;
        bool adultDisabled;
        bool babyDisabled;
    };
    std::vector<char16_t const*> const names{u"Objects/Exhibit/FoodBowl.dsc", u"Objects/Exhibit/Apple.dsc"};
    // An absent flag has to read as false. The third case sets an explicit false for adults beside
    // a true for babies, so mixing up the two flags would show.
    for (Case const& c : {Case{{}, {}, false, false}, Case{true, {}, true, false}, Case{false, true, false, true}})
    {
        ZKIdentifier id;
        std::unique_ptr<ZKAEntityGroupIDData> const data(mFactory.createGroupData(*group("Food", &names, c.adult, c.baby), id));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(id, ZKIdentifier(ZKStringToken("Food")));
        auto const* const item = dynamic_cast<QXExhibitItemGroupIDData const*>(data.get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isAdultDisabled(), c.adultDisabled);
        EXPECT_EQ(item->isBabyDisabled(), c.babyDisabled);
        // The entry that is not text is skipped.
        ASSERT_EQ(data->getEntityDescriptionNames().size(), 2u);
        EXPECT_EQ(data->getEntityDescriptionNames()[0], ZKUnicodeString(names[0]));
        EXPECT_EQ(data->getEntityDescriptionNames()[1], ZKUnicodeString(names[1]));
    }
}

TEST_F(QXExhibitItemGroupIDDataFactoryTest, AGroupWithoutDescriptionsHasNoDataButKeepsItsId)
{
    std::vector<char16_t const*> const none;
    // The cast gives both entries one type; a braced list of a bare nullptr and a pointer would
    // not deduce.
    for (std::vector<char16_t const*> const* names : {static_cast<std::vector<char16_t const*> const*>(nullptr), &none})
    {
        ZKIdentifier id;
        EXPECT_EQ(mFactory.createGroupData(*group("Empty", names), id), nullptr);
        EXPECT_EQ(id, ZKIdentifier(ZKStringToken("Empty")));
    }
}
} // namespace
