/*
 * Checks how property keys compare and how their value types are registered. Keys have two
 * orderings: one by text, and one by the sequence in which texts were interned, which the type map
 * also uses for iteration. Tests that rely on the second ordering use texts of their own, so the
 * order of their declarations decides the outcome.
 */
#include "property/keys/ZKPropertyKeyToTypeMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
TEST(ZKPropertyKeyTest, AlphaLessOrdersByTextWithCapitalsFirst)
{
    // The default key has empty text and sorts first. Capitals come before lower case, so "Yaw"
    // precedes "babyAnimalEarScale".
    std::vector<ZKPropertyKey> keys{ZKPropertyKey(ZKStringToken("babyAnimalEarScale")),
                                    ZKPropertyKey(ZKStringToken("Yaw")),
                                    ZKPropertyKey(ZKStringToken("Speed")),
                                    ZKPropertyKey(ZKStringToken("AccPlayRadius")), ZKPropertyKey()};
    std::sort(keys.begin(), keys.end(), [](auto const& a, auto const& b) { return a.alphaLess(b); });
    char const* const expected[] = {"", "AccPlayRadius", "Speed", "Yaw", "babyAnimalEarScale"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ(keys[i].getToken().getStr().c_str(), expected[i]);
    }
    // Equal text must answer false, because std::sort needs a strict ordering.
    EXPECT_FALSE(keys[2].alphaLess(ZKPropertyKey(ZKStringToken("Speed"))));
}

TEST(ZKPropertyKeyTest, KeysOfEqualTextAreEqualAndOrderByInternSequence)
{
    // The text ending in z is interned before the one ending in a, so the two orderings disagree
    // here. Swapping these declarations would fail the checks below.
    ZKPropertyKey const first(ZKStringToken("KeyTestInterned_z"));
    ZKPropertyKey const second(ZKStringToken("KeyTestInterned_a"));
    EXPECT_EQ(first, ZKPropertyKey(ZKStringToken("KeyTestInterned_z")));
    EXPECT_EQ(first, ZKPropertyKey(ZKIdentifier(ZKStringToken("KeyTestInterned_z"))));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first < second) << "interned first, ordered first, whatever the text";
    EXPECT_FALSE(second < first);
    EXPECT_EQ(ZKPropertyKey::getNullPropertyKey(), ZKPropertyKey());
    EXPECT_TRUE(ZKPropertyKey::getNullPropertyKey() < second);
}

TEST(ZKPropertyKeyTest, TheFirstRegistrationOfAKeyWins)
{
    ZKPropertyKey const speed(ZKStringToken("RegSpeed"));
    ZKPropertyKey const name(ZKStringToken("RegName"));
    ZKPropertyKey const guid(ZKStringToken("RegGUID"));
    ZKPropertyKey const* const gameKeys[] = {&speed, &name};
    ZKPropertyType const gameTypes[] = {kPropertyType_float, kPropertyType_stringtoken};
    // RegSpeed stands in both lists, with float first and int second. Four registrations therefore
    // leave three entries, and float stays.
    ZKPropertyKey const* const engineKeys[] = {&guid, &speed};
    ZKPropertyType const engineTypes[] = {kPropertyType_UnsignedInt, kPropertyType_int};

    ZKPropertyKeyToTypeMap map;
    registerPropertyKeyTypes(map, gameKeys, gameTypes);
    registerPropertyKeyTypes(map, engineKeys, engineTypes);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(speed), kPropertyType_float);
    EXPECT_EQ(map.at(name), kPropertyType_stringtoken);
    EXPECT_EQ(map.at(guid), kPropertyType_UnsignedInt);
    EXPECT_EQ(map.begin()->first, speed) << "iteration follows intern order";
}
} // namespace
