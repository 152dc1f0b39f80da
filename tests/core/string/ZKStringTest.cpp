/*
 * Pins down how the narrow string behaves at its edges: null against empty, buffer growth, text
 * taken from its own buffer, search bounds, number formatting and failed allocations. Many tests
 * compare through text(), which gives the null string a spelling of its own. The last two also
 * take memory snapshots, to see where the buffers come from and that they go back.
 */
#include "core/string/ZKString.h"

#include "StringMemorySnapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Builds the result from length() and not from the terminator, so a wrong length shows up in the
// comparison too.
std::string text(ZKString const& s)
{
    return s.isNull() ? "<null>" : std::string(s.c_str(), s.length());
}

TEST(ZKStringTest, CapacityGrowsInStepsOfFourFromEightAndShorterTextKeepsTheBuffer)
{
    ZKString null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.data(), nullptr);
    EXPECT_STREQ(null.c_str(), "");

    // The capacity counts the terminator: 7 characters need 8 units, 8 characters need 9 and get
    // 12, and 12 characters need 13 and get 16.
    struct Case
    {
        char const* text;
        unsigned long capacity;
    } const cases[] = {{"", 8},          {"abc", 8},          {"abcdefg", 8},
                       {"abcdefgh", 12}, {"abcdefghijk", 12}, {"abcdefghijkl", 16}};
    for (Case const& c : cases)
    {
        ZKString s;
        s.set(c.text);
        EXPECT_FALSE(s.isNull());
        EXPECT_EQ(s.length(), std::strlen(c.text));
        EXPECT_EQ(s.capacity(), c.capacity) << c.text;
    }

    ZKString s("abcdefghijkl");
    char const* buffer = s.data();
    s.set("ab");
    EXPECT_EQ(s.data(), buffer);
    EXPECT_EQ(s.capacity(), 16u);
}

TEST(ZKStringTest, AppendSetsANullStringAndNeverCopiesPastTheSourceText)
{
    ZKString a;
    a.append(ZKString("ab"));
    EXPECT_EQ(text(a), "ab");

    ZKString b;
    b.append("");
    b.append(static_cast<char const*>(nullptr));
    b.append("xyz", 0);
    EXPECT_TRUE(b.isNull());
    // A non-null empty string object turns null into empty, whereas the empty literal above left
    // the string null.
    b.append(ZKString(""));
    EXPECT_EQ(text(b), "") << "a copy of the empty string";

    ZKString c;
    c.append('q');
    EXPECT_EQ(text(c), "q");

    ZKString d("x");
    d.append("ab", 5);
    EXPECT_EQ(text(d), "xab") << "at most n characters, stopping at the terminator";
    ZKString e;
    e.append("ab", 5);
    EXPECT_EQ(text(e), "ab");
}

TEST(ZKStringTest, AppendingItsOwnTextSurvivesTheBufferMoving)
{
    ZKString s("abcdefg");
    // The text and its terminator fill a capacity of 8, so growing to 14 characters moves the
    // buffer while the source still points into the old one.
    s.append(s);
    EXPECT_EQ(text(s), "abcdefgabcdefg");
    // The source starts in the middle of the string's own 14 characters, so the last 7 are added
    // once more.
    s.append(s.c_str() + 7);
    EXPECT_EQ(text(s), "abcdefgabcdefgabcdefg");
    s.append(s.c_str(), 3);
    EXPECT_EQ(text(s), "abcdefgabcdefgabcdefgabc");
}

TEST(ZKStringTest, SubstrAndTruncate)
{
    ZKString const s("abcdef");
    // The two forms of substr part ways for {0, 0} and {7, 1}: the output parameter becomes empty,
    // while the returned string is null. Position 6 equals the length and gives the empty string
    // in both.
    struct Case
    {
        unsigned long pos;
        unsigned long n;
        char const* intoOut;
        char const* returned; // null: the null string
    } const cases[] = {
        {3, 10, "def", "def"}, {2, 2, "cd", "cd"}, {0, 0, "", nullptr}, {6, 1, "", ""}, {7, 1, "", nullptr},
    };
    for (Case const& c : cases)
    {
        ZKString out("previous");
        s.substr(out, c.pos, c.n);
        EXPECT_EQ(text(out), c.intoOut) << c.pos << "," << c.n;
        EXPECT_EQ(text(s.substr(c.pos, c.n)), c.returned ? c.returned : "<null>") << c.pos << "," << c.n;
    }

    ZKString self("abcdef");
    // Source and output are the same object, so the 3 characters from position 2 must come out
    // intact although the old text is replaced.
    self.substr(self, 2, 3);
    EXPECT_EQ(text(self), "cde");
    // A length beyond the text changes nothing, because truncate only shortens.
    self.truncate(5);
    EXPECT_EQ(text(self), "cde");
    self.truncate(1);
    EXPECT_EQ(text(self), "c");
    ZKString null;
    // Truncating the null string to 0 makes it empty, no longer null.
    null.truncate(0);
    EXPECT_EQ(text(null), "");
}

TEST(ZKStringTest, SearchesStayInsideTheText)
{
    ZKString const s("abcdef");
    EXPECT_EQ(s.find('x', 6), -1);
    EXPECT_EQ(s.find('\0', 0), -1) << "the terminator is not part of the text";
    EXPECT_EQ(s.find('a', 0), 0);
    EXPECT_EQ(s.find('c', 3), -1);
    EXPECT_EQ(s.find('c', 99), -1);
    // The second argument is the lowest index searched: the 'a' at 3 is found, but the one at 0 in
    // "abcd" lies below 2.
    EXPECT_EQ(ZKString("abca").rfind('a', 2), 3);
    EXPECT_EQ(ZKString("abcd").rfind('a', 2), -1);
    EXPECT_EQ(ZKString().find('a', 0), -1);

    // Empty text is found at the start position itself, up to and including the length 6, but not
    // beyond it.
    EXPECT_EQ(s.find(ZKString(""), 3, true), 3);
    EXPECT_EQ(s.find(ZKString(""), 6, true), 6);
    EXPECT_EQ(s.find(ZKString(""), 7, true), -1);
    EXPECT_EQ(s.find(ZKString("CD"), 0, false), 2);
    EXPECT_EQ(s.find(ZKString("CD"), 0, true), -1);
    EXPECT_EQ(s.find(ZKString("cd"), 3, true), -1);
    EXPECT_EQ(s.find(ZKString("ef"), 0, true), 4);
    EXPECT_EQ(s.find(ZKString("abcdefg"), 0, true), -1);

    ZKString r("a.b.c");
    // The search starts at 2, so the dot at 1 stays and the index of the replaced one, 3, is
    // returned.
    EXPECT_EQ(r.findreplace('.', 2, '/'), 3);
    EXPECT_EQ(text(r), "a.b/c");
    EXPECT_EQ(r.findreplace('.', 4, '/'), -1);
    // Replacing a character by itself must come to an end; a loop that searched again from the
    // same position would not.
    r.replaceAll('.', '.');
    r.replaceAll('/', '.');
    EXPECT_EQ(text(r), "a.b.c");
}

TEST(ZKStringTest, CaseMappingChangesOnlyAsciiLetters)
{
    // The bytes above 0x7F spell accented letters in UTF-8 and must pass through unchanged, so
    // only the plain t between them changes case.
    ZKString s("Zoo-KEEPER \xC3\x89t\xC3\xA9");
    s.toLower();
    EXPECT_EQ(text(s), "zoo-keeper \xC3\x89t\xC3\xA9");
    s.toUpper();
    EXPECT_EQ(text(s), "ZOO-KEEPER \xC3\x89T\xC3\xA9");
}

TEST(ZKStringTest, FloatsAreWrittenAsWholeNumbersWhenTheyAre)
{
    // 2147483520 is the largest float below 2^31 and is still written whole. 3e9 lies above the
    // int range and gets six decimals, and so does -2147483648 although an int could hold it.
    // Negative zero loses its sign.
    struct Case
    {
        float value;
        char const* text;
    } const cases[] = {
        {3.0f, "3"},
        {2.5f, "2.500000"},
        {-5.0f, "-5"},
        {-0.0f, "0"},
        {3e9f, "3000000000.000000"},
        {2147483520.0f, "2147483520"},
        {-2147483648.0f, "-2147483648.000000"},
    };
    for (Case const& c : cases)
    {
        ZKString s;
        s.set(c.value);
        EXPECT_EQ(text(s), c.text);
    }
    // Parsing skips leading blanks and stops at the first character that cannot belong to the
    // number.
    EXPECT_FLOAT_EQ(ZKString("  2.5kg").getFloat(), 2.5f);
    EXPECT_DOUBLE_EQ(ZKString("-1e3").getDouble(), -1000.0);
    EXPECT_EQ(ZKString().getFloat(), 0.0f);
}

TEST(ZKStringTest, PrintfKeepsAtMost1022Characters)
{
    ZKString s;
    s.printf("%s has %d legs", "panda", 4);
    EXPECT_EQ(text(s), "panda has 4 legs");
    // Both arguments point into the string being written, so the new text must be complete before
    // the old one is given up.
    s.printf("%s+%s", s.c_str(), s.c_str());
    EXPECT_EQ(text(s), "panda has 4 legs+panda has 4 legs");

    std::string const longText(2000, 'x');
    s.printf("<%s>", longText.c_str());
    // '<' and 1021 letters make up the 1022 characters; the rest, with the closing '>', is cut
    // off.
    EXPECT_EQ(text(s), "<" + std::string(1021, 'x'));
    s.printf("%1021d", 7);
    EXPECT_EQ(s.length(), 1021u);
    s.printf("%1022d", 7);
    EXPECT_EQ(s.length(), 1022u);
    s.printf("%1023d", 7);
    EXPECT_EQ(s.length(), 1022u);

    char const* noFormat = nullptr;
    s.printf(noFormat, 0);
    EXPECT_TRUE(s.isNull());
}

TEST(ZKStringTest, NullOrdersFirstAndDiffersFromEmpty)
{
    ZKString const null;
    ZKString const empty("");
    EXPECT_EQ(null.compare(nullptr), 0);
    EXPECT_LT(null.compare(""), 0);
    EXPECT_GT(empty.compare(nullptr), 0);
    EXPECT_LT(ZKString("a").compare("b"), 0);
    EXPECT_GT(ZKString("\xC3").compare("a"), 0) << "characters compare as unsigned";

    EXPECT_TRUE(null == ZKString());
    EXPECT_TRUE(null != empty);
    EXPECT_TRUE(empty == ZKString(""));
    EXPECT_TRUE(ZKString("ab") != ZKString("abc"));
    EXPECT_TRUE(null == static_cast<char const*>(nullptr));
    EXPECT_FALSE(null == "");
    EXPECT_TRUE(empty == "");
    EXPECT_FALSE(empty == static_cast<char const*>(nullptr));
}

TEST(ZKStringTest, AFailedAllocationLeavesTheNullString)
{
    ZKString s("abc");
    // One past the limit is refused, and the old text is lost with it: the string becomes null
    // instead of keeping "abc".
    EXPECT_FALSE(s.resize(ZKString::kMaxLength + 1, true));
    EXPECT_TRUE(s.isNull());

    s.set("abc");
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    EXPECT_FALSE(s.reserve(200'000'000, true)) << "more than both memory arenas hold";
    EXPECT_TRUE(s.isNull());
    // Only the heaps are compared, since "abc" had its buffer from a pool and that pool's count
    // may change when the string gives it up.
    EXPECT_EQ(StringMemorySnapshot::take().heapFree, before.heapFree);

    s.append("def");
    EXPECT_EQ(text(s), "def");
}

TEST(ZKStringTest, ShortTextComesFromThePoolsWithoutTheMemoryManager)
{
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    {
        ZKString const s(std::string(100, 'p').c_str());
        StringMemorySnapshot const during = StringMemorySnapshot::take();
        EXPECT_TRUE(during.memoryManagerUnchangedSince(before));
        // 100 characters and the terminator make 101, rounded up to 104. That is more than the
        // 64-byte blocks hold, so pool 5 serves it.
        EXPECT_EQ(during.poolFree[5], before.poolFree[5] - 1) << "104 bytes take a 128-byte block";
    }
    EXPECT_EQ(StringMemorySnapshot::take(), before);

    {
        ZKString const s(std::string(200, 'h').c_str());
        StringMemorySnapshot const during = StringMemorySnapshot::take();
        EXPECT_EQ(during.poolFree, before.poolFree);
        EXPECT_LT(during.heapFree, before.heapFree);
    }
    EXPECT_EQ(StringMemorySnapshot::take(), before);
}
} // namespace
