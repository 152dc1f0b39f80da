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

// Reading again follows the order the keys were added in, but any order, a key text that extends
// the expected one, or a text that is no key, still finds the right entry or none.
TEST(ZKBinaryKeyIndexTest, FindsTheRightEntryInAnyOrderOfReading)
{
    ZKBinaryKeyIndex index;
    std::vector<std::string> const texts = {"OrderKey1", "OrderKey10", "OrderKey2", "OrderKey"};
    for (std::string const& text : texts)
    {
        index.add({ZKPropertyKey(ZKStringToken(text.c_str())), kPropertyType_int, nullptr});
    }
    std::vector<std::string> const reads = {"OrderKey1", "OrderKey10", "OrderKey2",  "OrderKey", "OrderKey1",
                                            "OrderKey2", "OrderKey1",  "OrderKey10", "OrderKey", "OrderKey3",
                                            "OrderKey1", "OrderKey1",  "OrderKey",   "OrderKey10"};
    for (std::string const& text : reads)
    {
        ZKBinaryKeyIndex::Entry const* const found = index.find(text);
        bool const known = text != "OrderKey3";
        ASSERT_EQ(found != nullptr, known) << text;
        if (known)
        {
            EXPECT_EQ(found->key.getToken().getStr().c_str(), text);
        }
    }
}
} // namespace
