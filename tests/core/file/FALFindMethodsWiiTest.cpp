/*
 * Tries the wildcard matcher on its own, then directory searches with such patterns on the disc.
 * find() runs a complete search, from the first entry through the next ones to the close, and
 * returns the names with "/" after folders. A test can so compare one ordered list.
 */
#include "core/file/FALFindMethodsWii.h"
#include "core/file/FileLayerTestSupport.h"
#include "core/file/IFALFindData.h"
#include "core/file/NameMatcher.h"

#include <string>
#include <vector>

namespace
{
TEST(NameMatcherTest, StarMatchesAnyRunAndCaseCounts)
{
    struct Case
    {
        char16_t const* name;
        char16_t const* pattern;
        bool matches;
    };
    // The pattern must cover the whole name, so "ab" does not match "abc". A star may stand for
    // nothing, as in "ac" against "a*c", and ? is an ordinary character.
    Case const cases[] = {
        {u"abc", u"a*c", true},     {u"ac", u"a*c", true},        {u"abd", u"a*c", false},
        {u"x.xml", u"*.xml", true}, {u"x.xmlx", u"*.xml", false}, {u"anything", u"*", true},
        {u"", u"*", true},          {u"abc", u"abc", true},       {u"ABC", u"abc", false},
        {u"abc", u"ab", false},     {u"a.b.c", u"*.*.c", true},   {u"aXbXc", u"a*b*d", false},
        {u"a?c", u"a?c", true},     {u"abc", u"a?c", false},
    };
    for (Case const& c : cases)
    {
        std::u16string const name(c.name);
        EXPECT_EQ(NameMatcher(c.name, ZKUnicodeString(c.pattern)).matches(), c.matches)
            << std::string(name.begin(), name.end());
    }
}

class FALFindMethodsWiiTest : public FileLayerTest
{
protected:
    std::vector<std::string> find(char16_t const* pattern)
    {
        std::vector<std::string> names;
        IFALFindData* data = nullptr;
        if (!mFind.FALFindFirstFile(pattern, data))
        {
            // A failed first search may still hand out data, which has to be closed as well.
            if (data != nullptr)
            {
                mFind.FALFindClose(data);
            }
            return names;
        }
        do
        {
            std::u16string const name(data->getFilename());
            names.emplace_back(std::string(name.begin(), name.end()) + (data->isDirectory() ? "/" : ""));
        } while (mFind.FALFindNextFile(data));
        mFind.FALFindClose(data);
        return names;
    }

    FALFindMethodsWii mFind;
};

TEST_F(FALFindMethodsWiiTest, ListsTheMatchingEntriesOfAFolder)
{
    mDisc.write("data/a.xml", "");
    mDisc.write("data/b.XML", "");
    mDisc.write("data/c.pmp", "");
    mDisc.write("data/sub/d.xml", "");
    mDisc.write("top.xml", "");
    using Names = std::vector<std::string>;
    // b.XML is left out because file names match by case, while the folder part does not: DATA
    // below finds data.
    EXPECT_EQ(find(u"data/*.xml"), (Names{"a.xml"}));
    EXPECT_EQ(find(u"DATA/*"), (Names{"a.xml", "b.XML", "c.pmp", "sub/"}));
    EXPECT_EQ(find(u"data/sub/*.xml"), (Names{"d.xml"}));
    EXPECT_EQ(find(u"*.xml"), (Names{"top.xml"}));
    EXPECT_EQ(find(u"/top*"), (Names{"top.xml"}));
    EXPECT_EQ(find(u"data/*.bin"), Names{});
    EXPECT_EQ(find(u"missing/*"), Names{});
}
} // namespace
