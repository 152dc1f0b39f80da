/*
 * Pins down the two sets of property keys that the engine and utility registration functions put
 * into a key-to-type map. Each set is registered into an empty map and compared in three ways: its
 * total size, its number of keys for each type, and the types of some sample names. A last test
 * registers both sets into one map that already has entries, to show that existing types stay. A
 * change to either set of keys has to be matched in the numbers here.
 */
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/ZKURegisterPropertyTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
using TypeCounts = std::map<ZKPropertyType, int>;

// Turns the key map into a tally by type. A type without keys gets no entry, so comparing the
// tally with an expected one also fails when a type turns up that the expected list does not name.
TypeCounts countByType(ZKPropertyKeyToTypeMap const& map)
{
    TypeCounts counts;
    for (auto const& [key, type] : map)
    {
        // A type met for the first time starts at zero, since the map's index operator creates the
        // missing count with that value.
        ++counts[type];
    }
    return counts;
}

// A missing key records a failure with its text and still returns a type, so the remaining samples
// are checked too. That fallback is also the right answer for some samples, such as "GUIDMap", so
// the recorded failure is what tells the two apart.
ZKPropertyType typeOf(ZKPropertyKeyToTypeMap const& map, char const* text)
{
    auto const found = map.find(ZKPropertyKey(ZKStringToken(text)));
    EXPECT_NE(found, map.end()) << text;
    return found != map.end() ? found->second : kPropertyType_NotSerialized;
}

TEST(ZKEngineKeySetTest, EveryEngineKeyHasItsDeclaredType)
{
    ZKPropertyKeyToTypeMap map;
    ZKRegisterPropertyTypes::registerPropertyTypes(map);
    // A map keeps one entry per key, so two keys of the same text would make the size smaller than
    // the number registered.
    EXPECT_EQ(map.size(), 541u) << "every key is a distinct text";
    TypeCounts const expected = {
        {kPropertyType_float, 85},
        {kPropertyType_propertyvector, 69},
        {kPropertyType_bool, 66},
        {kPropertyType_stringtoken, 51},
        {kPropertyType_PropertyKey, 48},
        {kPropertyType_int, 31},
        {kPropertyType_propertymap, 30},
        {kPropertyType_UnsignedInt, 20},
        {kPropertyType_Identifier, 16},
        {kPropertyType_NotSerialized, 14},
        {kPropertyType_unicodestring, 12},
        {kPropertyType_Resource, 11},
        {kPropertyType_vector3, 9},
        {kPropertyType_string, 7},
        {kPropertyType_EntityHandle, 6},
        {kPropertyType_PropertyMapOperator, 6},
        {kPropertyType_ePerceptionInfoType, 5},
        {kPropertyType_PropCopier, 3},
        {kPropertyType_MessageTypeID, 3},
        {kPropertyType_PropertyMapOperatorList, 3},
        {kPropertyType_unicodestringtoken, 3},
        {kPropertyType_Texture, 3},
        {kPropertyType_eHighLevelBehaviorsEnum, 3},
        {kPropertyType_eDataSource, 3},
        {kPropertyType_IntList, 2},
        {kPropertyType_ZKUTransform, 2},
        {kPropertyType_Message, 2},
        {kPropertyType_eNeedType, 2},
        {kPropertyType_InputMode, 2},
        {kPropertyType_AttentionEventTypeEnum, 2},
        {kPropertyType_eAttachmentType, 1},
        {kPropertyType_eArithmeticTestType, 1},
        {kPropertyType_eControllerType, 1},
        {kPropertyType_eControllerFactoryTypes, 1},
        {kPropertyType_eMotionType, 1},
        {kPropertyType_eCollisionLayer, 1},
        {kPropertyType_Interactable, 1},
        {kPropertyType_eInteractionType, 1},
        {kPropertyType_eInteractionMessageType, 1},
        {kPropertyType_EntityPointer, 1},
        {kPropertyType_ComparisonFactoryType, 1},
        {kPropertyType_ActionFactoryType, 1},
        {kPropertyType_eMovementSpeed, 1},
        {kPropertyType_eEntityFacing, 1},
        {kPropertyType_ePropertyType, 1},
        {kPropertyType_eGameStateOperatorType, 1},
        {kPropertyType_eOperatorComponentType, 1},
        {kPropertyType_eImpulseGeneratorType, 1},
        {kPropertyType_SurfaceTypeEnum, 1},
        {kPropertyType_SoundSurfaceTypeEnum, 1},
        {kPropertyType_DirectionEnum, 1},
        {kPropertyType_ResourceType, 1},
    };
    // The counts add up to the 541 above, so a new key changes both numbers. They cannot show two
    // keys that have exchanged their types; the samples below catch that for the names they list.
    EXPECT_EQ(countByType(map), expected);

    // Near-identical names are listed on purpose side by side, such as "Message" and "msg", as
    // each is a key of its own with its own declaration.
    std::pair<char const*, ZKPropertyType> const samples[] = {
        {"PctDirty", kPropertyType_float},
        {"MaximumSymptomSpawnTime", kPropertyType_float},
        {"PlayerInventoryToys", kPropertyType_propertyvector},
        {"InMagicMoment", kPropertyType_bool},
        {"IsInMagicMoment", kPropertyType_bool},
        {"destKey", kPropertyType_PropertyKey},
        {"Message", kPropertyType_Message},
        {"msg", kPropertyType_Message},
        {"GUIDMap", kPropertyType_NotSerialized},
        {"Entity", kPropertyType_EntityPointer},
        {"PropertyType", kPropertyType_ePropertyType},
        {"ResourceType", kPropertyType_ResourceType},
    };
    for (auto const& [text, type] : samples)
    {
        EXPECT_EQ(typeOf(map, text), type) << text;
    }
    // The key's text starts with a small letter and has to stay so, because keys that differ in
    // case are different keys.
    EXPECT_STREQ(kdistanceYRequiredForFallToken.getToken().getStr().c_str(), "distanceYRequiredForFall");
}

TEST(ZKEngineKeySetTest, EveryUtilityKeyHasItsDeclaredType)
{
    ZKPropertyKeyToTypeMap map;
    ZKURegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(map.size(), 214u);
    TypeCounts const expected = {
        {kPropertyType_bool, 33},
        {kPropertyType_propertyvector, 31},
        {kPropertyType_stringtoken, 30},
        {kPropertyType_float, 28},
        {kPropertyType_int, 15},
        {kPropertyType_unicodestring, 14},
        {kPropertyType_propertymap, 11},
        {kPropertyType_string, 10},
        {kPropertyType_UnsignedInt, 9},
        {kPropertyType_Identifier, 5},
        {kPropertyType_vector3, 4},
        {kPropertyType_Resource, 4},
        {kPropertyType_IntList, 3},
        {kPropertyType_PropertyKey, 3},
        {kPropertyType_ListOfFloatLists, 3},
        {kPropertyType_ZKUTransform, 3},
        {kPropertyType_NotSerialized, 3},
        {kPropertyType_FloatList, 2},
        {kPropertyType_vector2, 1},
        {kPropertyType_unicodestringtoken, 1},
        {kPropertyType_EntityHandle, 1},
    };
    // As with the engine keys, the counts add up to the size checked above, here 214.
    EXPECT_EQ(countByType(map), expected);

    std::pair<char const*, ZKPropertyType> const samples[] = {
        {"GUID", kPropertyType_UnsignedInt},
        {"Type", kPropertyType_stringtoken},
        {"type", kPropertyType_stringtoken},
        {"TrackedEntityGUID", kPropertyType_NotSerialized},
        {"AIDataReporter", kPropertyType_NotSerialized},
        {"ScreenPosition", kPropertyType_vector2},
        {"EntityHandle", kPropertyType_EntityHandle},
        {"PointerScaleY", kPropertyType_float},
    };
    for (auto const& [text, type] : samples)
    {
        EXPECT_EQ(typeOf(map, text), type) << text;
    }
    // "Type" and "type" differ in case alone and are still two keys, both registered as string
    // tokens.
    EXPECT_NE(kTypeToken, ktypeToken);
    EXPECT_EQ(kGUIDToken, ZKPropertyKey(ZKStringToken("GUID")))
        << "a key of the same text elsewhere is the same key";
}

TEST(ZKEngineKeySetTest, TheFirstRegistrationOfAKeyWins)
{
    ZKPropertyKeyToTypeMap map;
    // Both keys get a type that differs from the one in their set: the first is a float there and
    // the second an unsigned int. Had a registration overwritten them, the checks below would show
    // it.
    map.emplace(kPctDirtyToken, kPropertyType_int);
    map.emplace(kGUIDToken, kPropertyType_string);
    ZKURegisterPropertyTypes::registerPropertyTypes(map);
    ZKRegisterPropertyTypes::registerPropertyTypes(map);
    // The sum is 755. The two keys entered by hand belong to the sets, one to each, so they do not
    // add to it.
    EXPECT_EQ(map.size(), 541u + 214u) << "no text is in both sets";
    EXPECT_EQ(map.at(kPctDirtyToken), kPropertyType_int);
    EXPECT_EQ(map.at(kGUIDToken), kPropertyType_string);
    // A key that was not entered beforehand gets its type from the registration as usual.
    EXPECT_EQ(map.at(kSpeedToken), kPropertyType_float);

    ZKRegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(map.size(), 541u + 214u) << "registering again changes nothing";
    EXPECT_EQ(map.at(kPctDirtyToken), kPropertyType_int);
}
} // namespace
