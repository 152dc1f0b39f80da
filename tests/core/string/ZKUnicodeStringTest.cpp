/*
 * Pins down how ZKUnicodeString stores, edits, searches, compares and formats text, and how it and
 * ZKString convert into each other. The null string and the empty string are distinct states
 * throughout, and the helpers here keep them visible in a failed comparison. The conversion tests
 * depend on an installed system layer, which their fixture sets up and takes away again around
 * each test.
 */
#include "core/string/ZKUnicodeString.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Marks null with a visible text, and goes by length() so that a unit 0 inside the string still
// counts.
std::u16string text(ZKUnicodeString const& s)
{
    return s.isNull() ? u"<null>" : std::u16string(s.c_str(), s.length());
}

// Starts from a filled string, so leftovers of the old text would show up in the result.
template <class... Args> std::u16string formatted(char16_t const* format, Args... args)
{
    ZKUnicodeString s(u"previous");
    s.printf(format, args...);
    return text(s);
}

TEST(ZKUnicodeStringTest, BuffersHoldTheTextAndTerminatorRoundedToFourUnits)
{
    // Three units and the terminator fill 4 exactly; four units and the terminator need 5, which
    // rounds up to 8.
    ZKUnicodeString s(u"abc");
    EXPECT_EQ(s.capacity(), 4u);
    s.set(u"abcd");
    EXPECT_EQ(s.capacity(), 8u);
    ZKUnicodeString const part(u"abcdef", 2);
    EXPECT_EQ(text(part), u"ab");
}

TEST(ZKUnicodeStringTest, AppendAndRemoveRules)
{
    ZKUnicodeString null;
    null.append(ZKUnicodeString(u""));
    EXPECT_TRUE(null.isNull()) << "appending \"\" leaves the null string null";
    null.append(u'\0');
    EXPECT_EQ(null.length(), 1u) << "the null string takes even a unit 0";

    ZKUnicodeString s(u"ab");
    s.append(u'\0');
    EXPECT_EQ(text(s), u"ab");
    s.append(u'c');
    // The count 9 exceeds the text, so copying ends at its terminator. The next append reads from
    // the very string it enlarges, so the source must survive the growth.
    s.append(u"de", 9);
    s.append(s);
    EXPECT_EQ(text(s), u"abcdeabcde");
    // Removal works from the end: 10 units less 3 leave 7, and asking for more than remain gives
    // an empty string, not a null one.
    s.remove(3);
    EXPECT_EQ(text(s), u"abcdeab");
    s.remove(10);
    EXPECT_EQ(text(s), u"");
}

TEST(ZKUnicodeStringTest, Searches)
{
    // rfind looks for any unit of its set, with the index as the lowest place allowed: the
    // backslash is at 7, so a bound of 8 finds nothing. Index 13 is the length, where an empty
    // text is still found.
    ZKUnicodeString const path(u"data/en\\a.xml");
    EXPECT_EQ(path.rfind(u"/\\", 0), 7);
    EXPECT_EQ(path.rfind(u"/\\", 8), -1);
    EXPECT_EQ(path.rfind(static_cast<char16_t const*>(nullptr), 0), -1);
    EXPECT_EQ(path.find_first_of(u"en\\", 0, true), 5) << "the whole text, not any one unit";
    EXPECT_EQ(path.find_first_of(u"EN", 0, false), 5);
    EXPECT_EQ(path.find_first_of(u"l", 13, true), -1);
    EXPECT_EQ(path.find_first_of(nullptr, 0, true), -1);
    EXPECT_EQ(path.find(ZKUnicodeString(u""), 13, true), 13);
    EXPECT_EQ(path.find(u'/', 5), -1);
}

TEST(ZKUnicodeStringTest, CaseIgnoringComparesAndLowersOnlyAsciiLetters)
{
    ZKUnicodeString s(u"\u00C0Panda");
    s.toLower();
    EXPECT_EQ(text(s), u"\u00C0panda");
    EXPECT_EQ(s.icompare(u"\u00C0PANDA"), 0);
    EXPECT_LT(s.icompare(u"\u00C0PANDAS"), 0);
    EXPECT_GT(s.compare(u"\u00C0PANDA"), 0);
    EXPECT_LT(ZKUnicodeString().icompare(u""), 0);
    // Units compare as unsigned; as a signed 16-bit value 0xFFFF would be -1 and sort before the
    // letter.
    EXPECT_GT(ZKUnicodeString(u"\uFFFF").compare(u"a"), 0);
    EXPECT_TRUE(ZKUnicodeString() != ZKUnicodeString(u""));
}

TEST(ZKUnicodeStringTest, PrintfReadsItsOwnDirectives)
{
    EXPECT_EQ(formatted(u"%u items", 42u), u"42 items");
    EXPECT_EQ(formatted(u"100%%"), u"100%");
    EXPECT_EQ(formatted(u"AN_ADJ_%02d", 7), u"AN_ADJ_07");
    EXPECT_EQ(formatted(u"[%ls]", u"z\u00F6\U0001F43C"), u"[z\u00F6\U0001F43C]");
    EXPECT_EQ(formatted(u"[%.2ls|%4ls|%-4ls]", u"abc", u"ab", u"ab"), u"[ab|  ab|ab  ]");
    // Without the l, text and character arguments are 8-bit; with it they are 16-bit.
    EXPECT_EQ(formatted(u"%s/%c/%lc", "eight", 'b', u'\u00E9'), u"eight/b/\u00E9");
    EXPECT_EQ(formatted(u"%ls %s", static_cast<char16_t const*>(nullptr), static_cast<char const*>(nullptr)),
              u"(null) (null)");
    // The star takes the width 3 from the arguments, and hh reduces 257 to one byte, which leaves
    // 1.
    EXPECT_EQ(formatted(u"%5.2f|%-*d|%x|%lld|%hhu", 3.14159, 3, 7, 255u, -5ll, 257u), u" 3.14|7  |ff|-5|1");
    EXPECT_EQ(formatted(u"%e", 1500.0), u"1.500000e+03");

    int written = 0;
    EXPECT_EQ(formatted(u"ab%ncd", &written), u"ab") << "%n is refused; what came before stays";
    EXPECT_EQ(formatted(u"ab%q"), u"ab");
    EXPECT_EQ(formatted(u"ab%"), u"ab");
    EXPECT_EQ(formatted(u"%9999d", 1), u"") << "widths beyond 512 are refused";

    std::u16string const longText(2000, u'w');
    // Output is cut at 1022 units; the lengths 1023 and 1022 below test both sides of that limit.
    EXPECT_EQ(formatted(u"%ls", longText.c_str()), longText.substr(0, 1022));
    EXPECT_EQ(formatted(u"%ls", longText.substr(0, 1023).c_str()).size(), 1022u);
    EXPECT_EQ(formatted(u"%ls", longText.substr(0, 1022).c_str()).size(), 1022u);

    ZKUnicodeString s(u"x");
    s.printf(nullptr);
    EXPECT_TRUE(s.isNull());
}

class ZKStringConversionTest : public ::testing::Test
{
protected:
    void SetUp() override { SAL::setInstance(&mSal); }
    void TearDown() override { SAL::setInstance(nullptr); }

    SALWii mSal;
};

TEST_F(ZKStringConversionTest, ConversionsGoThroughTheSystemLayer)
{
    ZKString narrow("old");
    narrow.convert(u"zoo \u00E9\U0001F43C");
    EXPECT_EQ(std::string(narrow.c_str()), "zoo \xC3\xA9\xF0\x9F\x90\xBC");
    ZKUnicodeString wide(u"old");
    wide.convert("zoo \xC3\xA9\xF0\x9F\x90\xBC");
    EXPECT_EQ(text(wide), u"zoo \u00E9\U0001F43C");
    wide.convert("");
    EXPECT_EQ(text(wide), u"");
}

TEST_F(ZKStringConversionTest, MalformedOrMissingTextGivesTheNullString)
{
    // 0xD800 opens a surrogate pair that has no second half.
    char16_t const loneSurrogate[] = {u'a', 0xD800, 0};
    ZKString narrow("old");
    narrow.convert(loneSurrogate);
    EXPECT_TRUE(narrow.isNull());
    narrow.set("old");
    narrow.convert(nullptr);
    EXPECT_TRUE(narrow.isNull());

    ZKUnicodeString wide(u"old");
    wide.convert("bad\xC3");
    EXPECT_TRUE(wide.isNull());
    wide.set(u"old");
    wide.convert(static_cast<char const*>(nullptr));
    EXPECT_TRUE(wide.isNull());

    SAL::setInstance(nullptr);
    wide.convert("fine");
    EXPECT_TRUE(wide.isNull()) << "no system layer, no conversion";
}
} // namespace
