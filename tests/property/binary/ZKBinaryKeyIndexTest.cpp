#include "property/binary/ZKBinaryKeyIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every key stays findable by its text while the table grows past its first size; texts that
// only share a prefix with a key, differ in case or are empty find nothing.
TEST(ZKBinaryKeyIndexTest, FindsEveryKeyByItsTextAsTheTableGrows)
{
    ZKBinaryKeyIndex index;
    EXPECT_EQ(index.find("Key0"), nullptr);
    std::vector<ZKPropertyKey> keys;
    for (int i = 0; i < 1000; ++i)
    {
        keys.emplace_back(ZKStringToken(("IndexKey" + std::to_string(i)).c_str()));
        ZKBinaryKeyIndex::Entry const& added = index.add({keys.back(), kPropertyType_float, nullptr});
        EXPECT_EQ(added.key, keys.back());
    }
    for (int i = 0; i < 1000; ++i)
    {
        ZKBinaryKeyIndex::Entry const* const found = index.find("IndexKey" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->key, keys[static_cast<std::size_t>(i)]);
        EXPECT_EQ(found->type, kPropertyType_float);
    }
    for (char const* missing : {"IndexKey", "IndexKey1000", "indexkey1", "IndexKey1 ", ""})
    {
        EXPECT_EQ(index.find(missing), nullptr) << missing;
    }
}
} // namespace
