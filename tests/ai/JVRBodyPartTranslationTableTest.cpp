// Body-part translation: the first range in (minimum, maximum) order that holds an index answers.
#include "ai/JVRBodyPartTranslationTable.h"

#include <gtest/gtest.h>

namespace
{
using ZKBodyRegionEnum::eBodyRegion;

TEST(JVRBodyPartTranslationTableTest, TheFirstRangeInOrderThatHoldsTheIndexAnswers)
{
    JVRBodyPartTranslationTable table;
    table.addTranslation(2, 10, ZKStringToken("Back"), ZKBodyRegionEnum::kBodyRegion_Body);
    // This range lies wholly inside (2, 10), which orders first by its minimum, so Flank never
    // answers, not even for 5 or 6.
    table.addTranslation(5, 6, ZKStringToken("Flank"), ZKBodyRegionEnum::kBodyRegion_BodyLeft);
    table.addTranslation(12, 18, ZKStringToken("Ear"), ZKBodyRegionEnum::kBodyRegion_Head);
    // The minimum equals that of Ear, so the maximum decides: 14 comes before 18. Index 13 is in
    // both and gets Eye, while 16 is past 14 and falls through to Ear.
    table.addTranslation(12, 14, ZKStringToken("Eye"), ZKBodyRegionEnum::kBodyRegion_Head);
    table.addTranslation(20, 20, ZKStringToken("Tip"), ZKBodyRegionEnum::kBodyRegion_Body);
    // The same minimum and maximum as the line before, so this entry replaces Tip.
    table.addTranslation(20, 20, ZKStringToken("Tail"), ZKBodyRegionEnum::kBodyRegion_Tail);
    // No index can be at least 30 and at most 25, so this range never answers.
    table.addTranslation(30, 25, ZKStringToken("Nothing"), ZKBodyRegionEnum::kBodyRegion_Head);

    struct Case
    {
        int index;
        char const* name;
        eBodyRegion region;
    } const cases[] = {
        {5, "Back", ZKBodyRegionEnum::kBodyRegion_Body}, // (2, 10) orders before (5, 6)
        {13, "Eye", ZKBodyRegionEnum::kBodyRegion_Head}, // (12, 14) orders before (12, 18)
        {16, "Ear", ZKBodyRegionEnum::kBodyRegion_Head},
        {20, "Tail", ZKBodyRegionEnum::kBodyRegion_Tail}, // the later entry of one range wins
        {0, "", ZKBodyRegionEnum::kBodyRegion_None},
        {11, "", ZKBodyRegionEnum::kBodyRegion_None},
        {27, "", ZKBodyRegionEnum::kBodyRegion_None}, // a range whose minimum exceeds its maximum
    };
    for (Case const& c : cases)
    {
        // Name and region are looked up by separate calls, which must agree on the range. An index
        // in no range gives an empty name and kBodyRegion_None.
        EXPECT_STREQ(table.getNameFromIndex(c.index).getStr().c_str(), c.name) << c.index;
        EXPECT_EQ(table.getBodyRegionFromIndex(c.index), c.region) << c.index;
    }
    // Seven calls leave six entries: the two for (20, 20) share one, and the range that can never
    // match is still stored.
    EXPECT_EQ(table.getTranslations().size(), 6u);
}
} // namespace
