#include "resource/ZKASKUManager.h"
#include "resource/SKUManagerFilePermutations.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
IZKUSKUManager::StringList list(std::initializer_list<char16_t const*> texts)
{
    IZKUSKUManager::StringList result;
    for (char16_t const* text : texts)
    {
        result.emplace_back(text);
    }
    return result;
}

// Converts to a standard string so that results compare by content and print readably when a check
// fails.
std::u16string str(ZKUnicodeString const& text)
{
    return text.c_str();
}

// Knows a set of paths and records every existence test.
class PathResourceManager : public NullResourceManager
{
public:
    // The name is both input and output. With an extension, the name alone is tested and the list
    // is ignored; without one, each extension is tried in list order, so "config/ui" with xml and
    // pmp gives "config/ui.xml" and then "config/ui.pmp". On a hit the name becomes the full path
    // found, and on a miss it is left as it was.
    bool fileExists(ZKUnicodeString& name, bool hasExtension, Extensions const& extensions) const override
    {
        std::vector<std::u16string> candidates;
        if (hasExtension)
        {
            candidates.push_back(str(name));
        }
        else
        {
            for (ZKUnicodeString const& extension : extensions)
            {
                candidates.push_back(str(name) + u"." + str(extension));
            }
        }
        for (std::u16string const& candidate : candidates)
        {
            // Recorded before the test, so the successful candidate is counted along with the
            // failed ones.
            tests.push_back(candidate);
            if (paths.contains(candidate))
            {
                name = candidate.c_str();
                return true;
            }
        }
        return false;
    }

    std::set<std::u16string> paths;
    mutable std::vector<std::u16string> tests;
};

class ZKASKUManagerTest : public ::testing::Test
{
protected:
    // Given in mixed case on purpose, so that the lower-case texts expected below show that the
    // manager converts them.
    ZKASKUManager mManager{ZKUnicodeString(u"00_Retail"),
                           list({u"00_Retail_Wii_bin", u"00_Retail_Wii", u"00_Retail"})};
};

TEST_F(ZKASKUManagerTest, SettingsAreLowerCased)
{
    EXPECT_EQ(str(mManager.getDefaultSKU()), u"00_retail");
    std::vector<std::u16string> skus;
    for (ZKUnicodeString const& sku : mManager.SKUs())
    {
        skus.push_back(str(sku));
    }
    EXPECT_EQ(skus, (std::vector<std::u16string>{u"00_retail_wii_bin", u"00_retail_wii", u"00_retail"}));
}

TEST(ZKASKUManagerDefaultTest, EmptyDefaultBecomesTheLastSKU)
{
    // The last of "a" and "B" becomes the default, and it too is converted to lower case. With an
    // empty list there is nothing to fall back on, so the default stays empty.
    EXPECT_EQ(str(ZKASKUManager(ZKUnicodeString(), list({u"a", u"B"})).getDefaultSKU()), u"b");
    EXPECT_TRUE(ZKASKUManager(ZKUnicodeString(), list({})).getDefaultSKU().empty());
}

TEST_F(ZKASKUManagerTest, PermutationsTryEveryRootAndLeafRootMajor)
{
    SKUManagerFilePermutations permutations(mManager);
    EXPECT_TRUE(permutations.done()) << "done until begin";

    std::vector<std::u16string> tried;
    ZKUnicodeString candidate;
    // The leaf changes fastest: all three leaves are tried under the first root before the second
    // root begins, 3 x 3 = 9 names. The order matters because a search stops at its first hit, so
    // earlier SKUs take precedence.
    for (permutations.begin(); !permutations.done(); permutations.next())
    {
        permutations.apply(ZKUnicodeString(u"config/ui.xml"), candidate);
        tried.push_back(str(candidate));
    }
    EXPECT_EQ(tried, (std::vector<std::u16string>{
                         u"00_retail_wii_bin/config/00_retail_wii_bin/ui.xml",
                         u"00_retail_wii_bin/config/00_retail_wii/ui.xml",
                         u"00_retail_wii_bin/config/00_retail/ui.xml",
                         u"00_retail_wii/config/00_retail_wii_bin/ui.xml",
                         u"00_retail_wii/config/00_retail_wii/ui.xml",
                         u"00_retail_wii/config/00_retail/ui.xml",
                         u"00_retail/config/00_retail_wii_bin/ui.xml",
                         u"00_retail/config/00_retail_wii/ui.xml",
                         u"00_retail/config/00_retail/ui.xml",
                     }));
    permutations.next();
    EXPECT_TRUE(permutations.done()) << "next after done does nothing";
}

TEST(ZKASKUManagerEmptyTest, EmptyListHasNoVariantAndFindsNothing)
{
    ZKASKUManager const manager(ZKUnicodeString(), list({}));
    SKUManagerFilePermutations permutations(manager);
    permutations.begin();
    EXPECT_TRUE(permutations.done());

    PathResourceManager files;
    files.paths.insert(u"x.xml");
    ZKUnicodeString name(u"x.xml");
    // The plain name exists, but it is not a variant. With no SKU to build from, the search fails
    // without a single existence test.
    EXPECT_FALSE(manager.findFullFilenameWithSKUs(name, list({}), files));
    EXPECT_TRUE(files.tests.empty());
}

TEST_F(ZKASKUManagerTest, ConstructAndRemoveAreInverse)
{
    // A name in a folder, one without any folder, and one with a dot in a folder name. Each goes
    // through all nine pairs of root and leaf.
    for (char16_t const* name : {u"config/ui/menu.xml", u"menu.xml", u"a/b.c/d.pmp"})
    {
        for (ZKUnicodeString const& root : mManager.SKUs())
        {
            for (ZKUnicodeString const& leaf : mManager.SKUs())
            {
                ZKUnicodeString variant;
                mManager.constructFilenameUsingSKUs(ZKUnicodeString(name), root, leaf, variant);
                // Stripping works in place, so a copy is used and the variant stays available for
                // the failure message.
                ZKUnicodeString stripped(variant);
                mManager.removeSKUsFromFilename(stripped);
                EXPECT_EQ(str(stripped), name)
                    << std::string(variant.c_str(), variant.c_str() + variant.length());
            }
        }
    }
}

TEST_F(ZKASKUManagerTest, VariantsAndStrippingByExample)
{
    ZKUnicodeString out;
    // The root goes in front and the leaf just before the file name, after all existing folders. A
    // name without folders simply gets the two in a row.
    mManager.constructFilenameUsingSKUs(ZKUnicodeString(u"config/ui/menu.xml"), ZKUnicodeString(u"00_retail"),
                                        ZKUnicodeString(u"00_retail_wii"), out);
    EXPECT_EQ(str(out), u"00_retail/config/ui/00_retail_wii/menu.xml");
    mManager.constructFilenameUsingSKUs(ZKUnicodeString(u"menu.xml"), ZKUnicodeString(u"00_retail"),
                                        ZKUnicodeString(u"00_retail_wii"), out);
    EXPECT_EQ(str(out), u"00_retail/00_retail_wii/menu.xml");

    ZKUnicodeString name(u"config/ui/menu.xml");
    mManager.convertFilenameToIncludeDefaultSKUs(name);
    EXPECT_EQ(str(name), u"00_retail/config/ui/00_retail/menu.xml");

    // None of these has a SKU as both root and leaf folder, so stripping must not touch them. The
    // last is a SKU text on its own, but there it is the file name and not a folder.
    for (char16_t const* plain : {u"config/ui/menu.xml", u"menu.xml", u"a//b.xml", u"", u"00_retail_wii_bin"})
    {
        ZKUnicodeString unchanged(plain);
        mManager.removeSKUsFromFilename(unchanged);
        EXPECT_EQ(str(unchanged), plain);
    }
}

TEST_F(ZKASKUManagerTest, LeafOperationsTakeEitherSeparator)
{
    struct Case
    {
        char16_t const* name;
        char16_t const* appended;
        char16_t const* extracted;
    };
    // In the third case the separators are mixed, and each one stays as it was. In the fourth, the
    // only folder has no separator before it: the suffix is still appended to it, but extraction
    // gives an empty text.
    for (Case const& c : {Case{u"config/ui/menu.xml", u"config/ui_wii/menu.xml", u"ui"},
                          Case{u"config\\ui\\menu.xml", u"config\\ui_wii\\menu.xml", u"ui"},
                          Case{u"config/ui\\menu.xml", u"config/ui_wii\\menu.xml", u"ui"},
                          Case{u"ui/menu.xml", u"ui_wii/menu.xml", u""}, Case{u"menu.xml", u"menu.xml", u""}})
    {
        ZKUnicodeString name(c.name);
        mManager.appendLeafSKU(name, ZKUnicodeString(u"_wii"));
        EXPECT_EQ(str(name), c.appended);
        // Starts with old content, so that the cases without a leaf show that the output is
        // cleared and not merely left alone.
        ZKUnicodeString leaf(u"stale");
        mManager.extractLeafSKU(ZKUnicodeString(c.name), leaf);
        EXPECT_EQ(str(leaf), c.extracted);
    }
}

TEST_F(ZKASKUManagerTest, FindTriesVariantsThroughThePlainTest)
{
    PathResourceManager files;
    files.paths.insert(u"00_retail/config/00_retail_wii/ui.pmp");

    ZKUnicodeString name(u"config/ui");
    EXPECT_TRUE(mManager.findFullFilenameWithSKUs(name, list({u"xml", u"pmp"}), files));
    EXPECT_EQ(str(name), u"00_retail/config/00_retail_wii/ui.pmp");
    // The hit has the third root and the second leaf, so 2 x 3 + 1 = 7 variants come before it.
    // With two extensions each that makes 14 tests, and the eighth variant misses with xml and
    // hits with pmp, 16 in total.
    EXPECT_EQ(files.tests.size(), 16u) << "seven variants with two extensions, then the hit";

    ZKUnicodeString missing(u"config/none.xml");
    EXPECT_FALSE(mManager.findFullFilenameWithSKUs(missing, list({u"xml"}), files));
    // The search builds its candidates apart from the caller's name, which must survive a failed
    // search unchanged.
    EXPECT_EQ(str(missing), u"config/none.xml");
}
} // namespace
