/*
 * Checks how a morph description is filled, by a loader from a property map or by direct calls,
 * and how its entries are read back by index and by name. Loading adds to what a description
 * already holds, and a load that finds no list reports failure and changes nothing. The tests go
 * through the index interface when order or base names matter, and through the lookup by name when
 * only a weight does.
 */
#include "render/model/ZKRMorphDesc.h"

#include "MorphMaps.h"
#include "render/model/ZKRMorphDescLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::vector<std::string> namesInOrder(IZKRMorphDesc const& desc)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < desc.getNumWeightedMorphTargets(); ++i)
    {
        ZKStringToken name;
        ZKStringToken base;
        float weight = 0.0f;
        desc.getWeightedMorphTarget(i, name, weight, base);
        names.emplace_back(name.getStr().c_str());
    }
    return names;
}

TEST(ZKRMorphDescTest, LoadsEveryEntryWithItsWeightAndBase)
{
    ZKRMorphDesc desc;
    ASSERT_TRUE(ZKRMorphDescLoader().load(
        *morphDescFile({{"DescWide", 0.5f, "DescBase"}, {"DescBase", 1.0f, nullptr}}), desc));
    ASSERT_EQ(desc.getNumWeightedMorphTargets(), 2u);
    float weight = -1.0f;
    EXPECT_TRUE(desc.getMorphTargetWeight(ZKStringToken("DescWide"), weight));
    EXPECT_EQ(weight, 0.5f);
    for (unsigned int i = 0; i < 2; ++i)
    {
        // The test does not assume which entry comes first, so the expected base is picked by the
        // name read back; an entry given a null base must return a default token.
        ZKStringToken name;
        ZKStringToken base;
        desc.getWeightedMorphTarget(i, name, weight, base);
        EXPECT_EQ(base, name == ZKStringToken("DescWide") ? ZKStringToken("DescBase") : ZKStringToken()) << i;
    }
    // A target not described leaves the weight alone.
    weight = 7.0f;
    EXPECT_FALSE(desc.getMorphTargetWeight(ZKStringToken("DescThin"), weight));
    EXPECT_EQ(weight, 7.0f);
    // Setting a described target again overwrites it.
    desc.setWeightedMorphTarget(ZKStringToken("DescWide"), 0.25f, ZKStringToken());
    EXPECT_EQ(desc.getNumWeightedMorphTargets(), 2u);
    EXPECT_TRUE(desc.getMorphTargetWeight(ZKStringToken("DescWide"), weight));
    EXPECT_EQ(weight, 0.25f);
}

TEST(ZKRMorphDescTest, DataWithoutTheListLeavesTheDescriptionAsItWas)
{
    ZKRMorphDesc desc;
    desc.setWeightedMorphTarget(ZKStringToken("DescKept"), 1.0f, ZKStringToken());
    EXPECT_FALSE(ZKRMorphDescLoader().load(*newMap(), desc));
    EXPECT_EQ(namesInOrder(desc), std::vector<std::string>{"DescKept"});

    // Elements that are no maps are skipped.
    MapPtr const data = morphDescFile({{"DescOther", 1.0f, nullptr}});
    ZKURefCountedPtr<IZKPropertyVector> const list =
        data->getPropertyVector(kMorphInstanceDescToken, nullptr);
    // The int goes in at the front, so the loader has to step over it to reach "DescOther".
    // Together with "DescKept" from before, that makes the 2 entries expected below.
    list->insertProperty(0, kPropertyType_int,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
    EXPECT_TRUE(ZKRMorphDescLoader().load(*data, desc));
    EXPECT_EQ(desc.getNumWeightedMorphTargets(), 2u);
}

// Entries follow the order their names were first interned in: neither the text's nor the file's.
TEST(ZKRMorphDescTest, EntriesIterateInTheOrderOfTheirNamesIdentity)
{
    // These three lines intern the names and so fix the expected order. They must run before the
    // load, and the names must not be used earlier in the test program. By text the order would be
    // Ant, Mole, Zebra; by file it would be Mole, Zebra, Ant.
    ZKStringToken const first("OrderZebraFirst");
    ZKStringToken const second("OrderAntSecond");
    ZKStringToken const third("OrderMoleThird");
    ZKRMorphDesc desc;
    ASSERT_TRUE(ZKRMorphDescLoader().load(*morphDescFile({{"OrderMoleThird", 1, nullptr},
                                                          {"OrderZebraFirst", 1, nullptr},
                                                          {"OrderAntSecond", 1, nullptr}}),
                                          desc));
    EXPECT_EQ(namesInOrder(desc),
              (std::vector<std::string>{"OrderZebraFirst", "OrderAntSecond", "OrderMoleThird"}));
}
} // namespace
