/*
 * Checks how a resource key splits a path into base name and extension, how keys match and sort,
 * and how a map built on them finds entries. Matching is looser than equality: a key without an
 * extension matches any extension of the same name and type. Ordering stays strict, so a standard
 * map keeps such keys apart, while ZKUResourceKeyMap applies the looser match to look-ups and
 * insertions.
 */
#include "core/file/ZKUResourceKey.h"
#include "core/file/ZKUResourceKeyMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
std::u16string text(ZKUnicodeString const& s)
{
    return s.c_str();
}

TEST(ZKUResourceKeyTest, TheExtensionStartsAtTheFirstDotOfTheFileName)
{
    struct Case
    {
        char16_t const* path;
        char16_t const* base;
        char16_t const* extension;
    };
    // Dots in directories do not count, so big.cats stays in the base name. Within the file name
    // the first dot splits, giving .pkg.xml rather than .xml, and a lone trailing dot is itself an
    // extension.
    Case const cases[] = {
        {u"Entities/big.cats/Lion.dsc", u"Entities/big.cats/Lion", u".dsc"},
        {u"Entities/big.cats/Lion", u"Entities/big.cats/Lion", u""},
        {u"Config/Sound.pkg.xml", u"Config/Sound", u".pkg.xml"},
        {u"archive.tar.gz", u"archive", u".tar.gz"},
        {u"Config/Case.XML", u"Config/Case", u".XML"},
        {u"trailing.", u"trailing", u"."},
        {u"plain", u"plain", u""},
    };
    for (Case const& c : cases)
    {
        ZKUResourceKey const key(c.path, kResourceTypePMap);
        EXPECT_EQ(text(key.getBaseName().getStr()), c.base);
        EXPECT_EQ(text(key.getExtension().getStr()), c.extension);
        EXPECT_EQ(key.hasExtension(), c.extension[0] != 0);
        EXPECT_EQ(key.getType(), kResourceTypePMap);
    }
    EXPECT_NE(ZKUResourceKey(u"a.xml", kResourceTypeXml), ZKUResourceKey(u"a.XML", kResourceTypeXml))
        << "case counts";
}

TEST(ZKUResourceKeyTest, AKeyWithoutExtensionMatchesEveryExtensionOfItsName)
{
    ZKUResourceKey const bare(u"Animals/Panda", kResourceTypePMap);
    ZKUResourceKey const xml(u"Animals/Panda.xml", kResourceTypePMap);
    ZKUResourceKey const dsc(u"Animals/Panda.dsc", kResourceTypePMap);
    EXPECT_TRUE(bare.matches(xml));
    EXPECT_TRUE(dsc.matches(bare));
    // Matching is not transitive: both keys match the bare one, yet not each other. It therefore
    // could not serve as the equivalence of an ordered map.
    EXPECT_FALSE(xml.matches(dsc));
    EXPECT_FALSE(bare.matches(ZKUResourceKey(u"Animals/Panda.xml", kResourceTypeXml)));
    EXPECT_FALSE(bare.matches(ZKUResourceKey(u"Animals/Pandas", kResourceTypePMap)));
    EXPECT_EQ(xml.withoutExtension(), bare);
}

TEST(ZKUResourceKeyTest, KeysAreStrictlyOrderedSoAMapKeepsEveryDistinctKey)
{
    ZKUResourceKey const keys[] = {
        {u"b", kResourceTypeXml},      {u"a.xml", kResourceTypePMap}, {u"a", kResourceTypePMap},
        {u"a.dsc", kResourceTypePMap}, {u"a.xml", kResourceTypeXml},
    };
    std::map<ZKUResourceKey, int> map;
    for (ZKUResourceKey const& key : keys)
    {
        map.emplace(key, 0);
    }
    EXPECT_EQ(map.size(), 5u);
    for (ZKUResourceKey const& a : keys)
    {
        EXPECT_FALSE(a < a);
        for (ZKUResourceKey const& b : keys)
        {
            EXPECT_FALSE(a < b && b < a);
            // Two keys that sort as equal must be equal. Otherwise the map would drop one of them
            // as a duplicate.
            EXPECT_EQ(!(a < b) && !(b < a), a == b);
        }
    }
    EXPECT_LT(ZKUResourceKey(u"zzz", kResourceTypeRaw), ZKUResourceKey(u"a", kResourceTypeXml))
        << "type first";
    EXPECT_LT(ZKUResourceKey(u"a", kResourceTypePMap), ZKUResourceKey(u"a.dsc", kResourceTypePMap))
        << "the bare name leads its extensions";
}

class ZKUResourceKeyMapTest : public ::testing::Test
{
protected:
    // Returns the address of the stored value, so tests can compare which entry was found as well
    // as its value, or null when nothing matches.
    int* find(char16_t const* path, ZKUResourceType type = kResourceTypePMap)
    {
        auto const found = mMap.find(ZKUResourceKey(path, type));
        return found != mMap.end() ? &found->second : nullptr;
    }

    ZKUResourceKeyMap<int, kAllocBucketGeneral> mMap;
};

TEST_F(ZKUResourceKeyMapTest, ANameWithoutExtensionFindsItsLoadedFile)
{
    mMap.insert(ZKUResourceKey(u"Config/Zoo.xml", kResourceTypePMap), 1);
    mMap.insert(ZKUResourceKey(u"Config/Zoo.dsc", kResourceTypePMap), 2);
    EXPECT_EQ(mMap.size(), 2u) << "two extensions of one name are two entries";
    EXPECT_EQ(*find(u"Config/Zoo.xml"), 1);
    EXPECT_EQ(*find(u"Config/Zoo.dsc"), 2);
    ASSERT_NE(find(u"Config/Zoo"), nullptr);
    EXPECT_EQ(find(u"Config/Zoo"), find(u"Config/Zoo")) << "always the same one";
    EXPECT_EQ(find(u"Config/Zoo.pmp"), nullptr);
    EXPECT_EQ(find(u"Config/Zoo", kResourceTypeXml), nullptr);
    // A shortened name is no match; the whole base name has to agree.
    EXPECT_EQ(find(u"Config/Zo"), nullptr);
}

TEST_F(ZKUResourceKeyMapTest, AnExtensionFindsTheBareNameAndAMatchIsNotAddedTwice)
{
    auto const [bare, added] = mMap.insert(ZKUResourceKey(u"Config/Hub", kResourceTypePMap), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(*find(u"Config/Hub.xml"), 1);

    // The bare entry already matches this key, so the insertion is refused and the iterator to the
    // existing entry comes back. The value 2 is not added as a second entry.
    auto const [existing, addedAgain] = mMap.insert(ZKUResourceKey(u"Config/Hub.xml", kResourceTypePMap), 2);
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(existing, bare);
    EXPECT_EQ(mMap.size(), 1u);

    // The .dsc key finds the bare entry, so erasing through it empties the map.
    mMap.erase(mMap.find(ZKUResourceKey(u"Config/Hub.dsc", kResourceTypePMap)));
    EXPECT_TRUE(mMap.empty());
}
} // namespace
