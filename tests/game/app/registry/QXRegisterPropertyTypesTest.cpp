/*
 * Checks the table that gives each property key its type, both as the game's registration fills it
 * and as the service factory builds it. The first test tallies the game's entries by type and then
 * looks up a sample of keys. The second registers into a map that already holds one of those keys,
 * and the third looks at the factory's map, where the game's keys sit beside those of other
 * libraries. The tests share no state; each works on a map of its own.
 */
#include "game/app/registry/QXRegisterPropertyTypes.h"

#include "ai/JVRPropKeys.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
using TypeCounts = std::map<ZKPropertyType, int>;

TypeCounts countByType(ZKPropertyKeyToTypeMap const& map)
{
    TypeCounts counts;
    for (auto const& [key, type] : map)
    {
        // A type met for the first time starts at zero, because operator[] value-initialises the
        // new count. A type without keys gets no entry at all.
        ++counts[type];
    }
    return counts;
}

TEST(QXRegisterPropertyTypesTest, EveryGameKeyHasItsDeclaredType)
{
    ZKPropertyKeyToTypeMap map;
    QXRegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(map.size(), 402u) << "every key is a distinct text";
    // These counts add up to the 402 entries checked above. Moving one key to another type keeps
    // that total but changes two counts here.
    TypeCounts const expected = {
        {kPropertyType_float, 82},
        {kPropertyType_stringtoken, 64},
        {kPropertyType_bool, 50},
        {kPropertyType_propertyvector, 47},
        {kPropertyType_int, 30},
        {kPropertyType_Resource, 26},
        {kPropertyType_propertymap, 23},
        {kPropertyType_UnsignedInt, 16},
        {kPropertyType_PropertyMapOperator, 12},
        {kPropertyType_Identifier, 11},
        {kPropertyType_unicodestring, 9},
        {kPropertyType_vector3, 5},
        {kPropertyType_NotSerialized, 4},
        {kPropertyType_unicodestringtoken, 4},
        {kPropertyType_MessageTypeID, 3},
        {kPropertyType_ZKUTransform, 2},
        {kPropertyType_UIStateID, 2},
        {kPropertyType_QXSettingMode, 1},
        {kPropertyType_Texture, 1},
        {kPropertyType_eAnimalVoiceTraitValues, 1},
        {kPropertyType_string, 1},
        {kPropertyType_eTextureStream, 1},
        {kPropertyType_EntityHandle, 1},
        {kPropertyType_PropertyMapOperatorList, 1},
        {kPropertyType_eSettingType, 1},
        {kPropertyType_vector2, 1},
        {kPropertyType_eThrowResponseType, 1},
        {kPropertyType_ThrowResponse, 1},
        {kPropertyType_Message, 1},
    };
    EXPECT_EQ(countByType(map), expected);

    struct Case
    {
        ZKPropertyKey const& key;
        char const* text;
        ZKPropertyType type;
    } const samples[] = {
        {kOffsetDirectionToken, "OffsetDirection", kPropertyType_vector3},
        {kZooNameToken, "ZooName", kPropertyType_unicodestring},
        {kStarsToNextRankToken, "StarsToNextRank", kPropertyType_UnsignedInt},
        {kPlayModeIDToken, "PlayModeID", kPropertyType_QXSettingMode},
        {kThrowResponseToken, "ThrowResponse", kPropertyType_ThrowResponse},
        {kThumbnailToken, "Thumbnail", kPropertyType_eTextureStream},
        {kDirtCleanerToken, "DirtCleaner", kPropertyType_NotSerialized},
        {kRolloverResponseTimerToken, "RolloverResponseTimer", kPropertyType_NotSerialized},
        {kTriggerGUIDToken, "TriggerGUID", kPropertyType_NotSerialized},
        {kBuildSlotToken, "BuildSlot", kPropertyType_NotSerialized},
        {kLaunchMessageTypeToken, "LaunchMessageType", kPropertyType_MessageTypeID},
        {kNextUIStateToken, "NextUIState", kPropertyType_UIStateID},
        {kFernwoldAnimalSpeciesToken, "FernwoldAnimalSpecies", kPropertyType_int},
        {kFamilyUnlockCostToken, "FamilyUnlockCost", kPropertyType_UnsignedInt},
        {kShowSavingIconToken, "ShowSavingIcon", kPropertyType_bool},
    };
    for (Case const& c : samples)
    {
        // Rebuilding the key from its text shows that the constant was made from exactly that
        // spelling.
        EXPECT_EQ(c.key, ZKPropertyKey(ZKStringToken(c.text))) << c.text;
        auto const found = map.find(c.key);
        // This check is fatal because found is dereferenced right after it.
        ASSERT_NE(found, map.end()) << c.text;
        EXPECT_EQ(found->second, c.type) << c.text;
    }
    EXPECT_FALSE(kZooNameToken == ZKPropertyKey(ZKStringToken("zooname"))) << "texts are case-sensitive";
}

TEST(QXRegisterPropertyTypesTest, AKeyAlreadyRegisteredKeepsItsType)
{
    ZKPropertyKeyToTypeMap map;
    // ZooName is one of the game's own keys, so the total stays 402 instead of growing to 403, and
    // the type placed here first must survive although the game declares unicodestring for the
    // key.
    map.emplace(kZooNameToken, kPropertyType_string);
    QXRegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(map.size(), 402u);
    EXPECT_EQ(map.at(kZooNameToken), kPropertyType_string);
    // A key that was already taken does not stop the others from being registered.
    EXPECT_EQ(map.at(kFolderNameToken), kPropertyType_unicodestring);
}

TEST(QXRegisterPropertyTypesTest, TheServiceMapHoldsTheGameKeysBesideTheOtherLibrariesKeys)
{
    QXServiceFactory factory;
    // The caller owns the map that the factory creates.
    std::unique_ptr<ZKPropertyKeyToTypeMap> const map(factory.createPropertyKeyToTypeMap());
    ASSERT_NE(map, nullptr);
    // No text is declared by two libraries, so every library's keys are there, the animal AI's 203
    // among them.
    EXPECT_EQ(map->size(), 402u + 214u + 44u + 541u + 203u);
    EXPECT_EQ(map->at(kZooNameToken), kPropertyType_unicodestring);
    EXPECT_EQ(map->at(kPctDirtyToken), kPropertyType_float);
    EXPECT_EQ(map->at(kBodyRegionToken), kPropertyType_eBodyRegion);
}
} // namespace
