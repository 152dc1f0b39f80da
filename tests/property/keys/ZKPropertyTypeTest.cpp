/*
 * Checks the descriptions that pair enumeration values with names, and the conversions built on
 * them. A description is an ordered list of entries that can be searched by name or by value. The
 * find look-ups answer null on a miss, while the get look-ups answer the first entry, so the
 * position of an entry matters as well as its content. The property type conversions show the same
 * fallback, which for them is int.
 */
#include "property/keys/ZKPropertyType.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKMovementModeTypes.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/eZKMovementSpeed.h"

#include "core/math/IZKErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps reported texts as strings of its own, so they can be read after the call that reported
// them has returned.
struct TypeErrorRecorder : IZKErrorHandler
{
    void report(char const* text) override { reports.push_back(text); }
    std::vector<std::string> reports;
};

ZKUPropertyEnumDesc const& types()
{
    return ZKUPropertyTraits<ZKPropertyType>::getEnumDesc();
}

TEST(ZKPropertyTypeTest, TheDescriptionListsEveryTypeInScanOrder)
{
    // Position and number are separate things: position 9 holds number 20, and position 11 holds
    // number 9. Inserting an entry shifts the later positions without changing their numbers.
    ASSERT_EQ(types().getNumEnumValues(), kNumPropertyTypes);
    struct Case
    {
        unsigned int order;
        int number;
        char const* text;
    } const cases[] = {{0, 0, "int"},
                       {9, 20, "FloatList"},
                       {11, 9, "unitvector3"},
                       {14, 40044, "Identifier"},
                       {28, 23, "ListOfFloatLists"},
                       {69, 14, "ePropertyType"},
                       {78, 40033, "NavRep"},
                       {90, 40035, "ResourceType"},
                       {94, 55004, "Unknown"}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(types().getEnumValue(c.order).value, c.number) << c.text;
        EXPECT_STREQ(types().getEnumValue(c.order).name, c.text);
    }
    EXPECT_STREQ(types().getName().getStr().c_str(), "ZKPropertyType");
    // Comparing addresses shows that repeated calls return the same object, not an equal copy.
    EXPECT_EQ(&types(), &ZKUPropertyTraits<ZKPropertyType>::getEnumDesc()) << "one shared description";
}

TEST(ZKPropertyTypeTest, ConversionsInBothDirectionsFallBackToInt)
{
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken("float")), kPropertyType_float);
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken("eNeedType")), kPropertyType_eNeedType);
    // The result alone cannot tell a miss from a real "int", since both give kPropertyType_int.
    // The overload that takes an error handler makes the difference visible.
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken("Float")), kPropertyType_int) << "case counts";
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken()), kPropertyType_int);

    EXPECT_EQ(ConvertPropertyTypeEnumToString(kPropertyType_unitvector3), ZKStringToken("unitvector3"));
    // The cast makes a number that has no entry, so the look-up by value misses and answers the
    // text of the first entry.
    EXPECT_EQ(ConvertPropertyTypeEnumToString(static_cast<ZKPropertyType>(12345)), ZKStringToken("int"));
}

TEST(ZKPropertyTypeTest, AnUnknownTypeTextIsReported)
{
    TypeErrorRecorder errors;
    // A text that is found must leave the handler untouched, so the single report counted below
    // can only come from the miss.
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken("propertymap"), errors),
              kPropertyType_propertymap);
    EXPECT_TRUE(errors.reports.empty());
    EXPECT_EQ(ConvertStringToPropertyTypeEnum(ZKStringToken("Float"), errors), kPropertyType_int);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("\"Float\""), std::string::npos) << errors.reports[0];
}

TEST(ZKPropertyTypeTest, FindReportsAMissWhereGetFallsBackToTheFirstEntry)
{
    // Entries 1 and 2 share a name, and entries 1 and 3 share a value. Both searches stop at entry
    // 1, so value 9 cannot be reached by its name, nor "LaterEight" by its value.
    ZKUPropertyEnumDesc desc("Duplicates");
    desc.addEnumValue({7, "Seven"});
    desc.addEnumValue({8, "Twin"});
    desc.addEnumValue({9, "Twin"});
    desc.addEnumValue({8, "LaterEight"});

    EXPECT_EQ(desc.getEntryFromEnumName("Twin")->value, 8) << "the earlier entry wins";
    EXPECT_STREQ(desc.getEntryFromEnumValue(8)->name, "Twin");
    EXPECT_EQ(desc.findEntryFromEnumName("twin"), nullptr);
    EXPECT_EQ(desc.findEntryFromEnumName(nullptr), nullptr);
    EXPECT_EQ(desc.findEntryFromEnumValue(10), nullptr);
    // The addresses are compared with entry 0, "Seven", to show that the fallback is chosen by
    // position.
    EXPECT_EQ(desc.getEntryFromEnumName("twin"), &desc.getEnumValue(0));
    EXPECT_EQ(desc.getEntryFromEnumValue(10), &desc.getEnumValue(0));

    ZKUPropertyEnumDesc const copy(desc);
    EXPECT_EQ(copy.getNumEnumValues(), 4u);
    EXPECT_EQ(copy.getName(), desc.getName());
}

TEST(ZKPropertyTypeTest, EnumerationDescriptionsNameTheirValues)
{
    struct Case
    {
        ZKUPropertyEnumDesc const& desc;
        char const* descName;
        unsigned int count;
        int value;
        char const* name;
        // Name of the first entry, which the get look-up answers for an unknown name.
        char const* fallback;
    } const cases[] = {
        {ZKUPropertyTraits<ZKImpulseGeneratorTypes::eImpulseGenerator>::getEnumDesc(),
         "ZKImpulseGeneratorTypes::eImpulseGenerator", 3, ZKImpulseGeneratorTypes::kRandom, "Random",
         "Towards"},
        {ZKUPropertyTraits<ZKMovementModeTypes::eMovementModes>::getEnumDesc(),
         "ZKMovementModeTypes::eMovementModes", 9, ZKMovementModeTypes::kDockWithOffsetAlignToMoveTarget,
         "DockWithOffsetAlignToMoveTarget", "NoMovementMode"},
        {ZKUPropertyTraits<eZKMovementSpeed>::getEnumDesc(), "eZKMovementSpeed", 4, eZKMovementSpeed_Medium,
         "eZKMovementSpeed_Medium", "eZKMovementSpeed_Stopped"},
        {ZKUPropertyTraits<ZKNeedTypeEnum::eNeedTypeEnum>::getEnumDesc(), "ZKNeedTypeEnum::eNeedTypeEnum", 4,
         ZKNeedTypeEnum::kRest, "Rest", "None"},
    };
    for (Case const& c : cases)
    {
        EXPECT_STREQ(c.desc.getName().getStr().c_str(), c.descName);
        EXPECT_EQ(c.desc.getNumEnumValues(), c.count) << c.descName;
        // The name and the value are looked up separately, so a pair that was mismatched in the
        // table would fail in one of the two directions.
        EXPECT_EQ(c.desc.getEntryFromEnumName(c.name)->value, c.value) << c.descName;
        EXPECT_STREQ(c.desc.getEntryFromEnumValue(c.value)->name, c.name);
        EXPECT_STREQ(c.desc.getEntryFromEnumName("NoSuchName")->name, c.fallback);
    }
}
} // namespace
