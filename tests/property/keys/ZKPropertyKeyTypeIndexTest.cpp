#include "property/keys/ZKPropertyKeyTypeIndex.h"

#include <gtest/gtest.h>

namespace
{
// The index answers as the map does, before and after it remembers a key, and a key the map
// gains later is found although it was asked for, in vain, before.
TEST(ZKPropertyKeyTypeIndexTest, AnswersAsTheMapDoesAsTheMapGainsKeys)
{
    ZKPropertyKeyToTypeMap keyTypes;
    ZKPropertyKey const speed(ZKStringToken("IndexSpeed"));
    ZKPropertyKey const late(ZKStringToken("IndexLateKey"));
    keyTypes.emplace(speed, kPropertyType_float);
    ZKPropertyKeyTypeIndex const index(keyTypes);

    for (int ask = 0; ask < 2; ++ask)
    {
        ASSERT_NE(index.find(speed), nullptr);
        EXPECT_EQ(*index.find(speed), kPropertyType_float);
        EXPECT_EQ(index.find(late), nullptr);
        EXPECT_EQ(index.find(ZKPropertyKey()), nullptr);
    }
    keyTypes.emplace(late, kPropertyType_int);
    keyTypes.emplace(speed, kPropertyType_int);
    ASSERT_NE(index.find(late), nullptr);
    EXPECT_EQ(*index.find(late), kPropertyType_int);
    EXPECT_EQ(*index.find(speed), kPropertyType_float) << "the first registration of a key wins";
}
} // namespace
