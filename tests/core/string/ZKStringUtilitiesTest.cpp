/*
 * Runs the string helpers over small tables of input and expected output: both tokenizers, the
 * position edits and searches, the comparer made by the factory and the name-to-number converter.
 * One table drives the 8-bit and the 16-bit tokenizer, so a new row has to hold for both. Texts
 * are written as 8-bit literals and widened on the way to the 16-bit calls, and a null pointer in
 * a table stands for the null string, which several helpers treat differently from an empty one.
 */
#include "core/string/IStringCompare.h"
#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKStringCompareSimpleAlphabetical.h"
#include "core/string/ZKStringHelper.h"
#include "core/string/ZKStringTokenizer.h"
#include "core/string/ZKUStringComparisonObjectFactory.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// Turns every char into one 16-bit unit without decoding, so it suits ASCII test texts; a two-byte
// UTF-8 sequence would come out as two units.
std::u16string widen(std::string const& s)
{
    return std::u16string(s.begin(), s.end());
}

// tokens lists what tokenize yields, empty pieces included; withoutEmpties is the same list with
// the empty strings left out.
struct TokenizeCase
{
    char const* text;
    char delimiter;
    bool quotes;
    Strings tokens;
    Strings withoutEmpties;
};

// With quotes on, a closing quote ends a token by itself, so the delimiter after it ends an empty
// one: a "b c" d gives a, b c, an empty token and d. Text directly before an opening quote is
// dropped (the ab of the row that starts with it), an unclosed quote runs to the end of the text,
// and a quote that is itself the delimiter just splits.
TokenizeCase const kTokenizeCases[] = {
    {"", ',', false, {}, {}},
    {"a", ',', false, {"a"}, {"a"}},
    {"a,", ',', false, {"a", ""}, {"a"}},
    {",,,", ',', false, {"", "", "", ""}, {}},
    {"x,,y", ',', false, {"x", "", "y"}, {"x", "y"}},
    {"a \"b c\" d", ' ', true, {"a", "b c", "", "d"}, {"a", "b c", "d"}},
    {"a \"b c\" d", ' ', false, {"a", "\"b", "c\"", "d"}, {"a", "\"b", "c\"", "d"}},
    {"a\"b\"c", '"', true, {"a", "b", "c"}, {"a", "b", "c"}},
    {"a \"b c", ' ', true, {"a", "b c"}, {"a", "b c"}},
    {"ab\"c,d\"e,f", ',', true, {"c,d", "e", "f"}, {"c,d", "e", "f"}},
    {"\"\"", ',', true, {"", ""}, {}},
};

TEST(ZKStringTokenizerTest, SplitsAtTheDelimiterAndKeepsQuotedRunsWhole)
{
    ZKStringTokenizer const tokenizer;
    for (TokenizeCase const& c : kTokenizeCases)
    {
        ZKStringTokenizer::Tokens all(1, ZKString("kept"));
        ZKStringTokenizer::Tokens some;
        tokenizer.tokenize(ZKString(c.text), c.delimiter, all, c.quotes);
        tokenizer.tokenizeWithoutEmpties(ZKString(c.text), c.delimiter, some, c.quotes);
        Strings allTexts, someTexts;
        for (ZKString const& s : all)
        {
            allTexts.emplace_back(s.c_str());
        }
        for (ZKString const& s : some)
        {
            someTexts.emplace_back(s.c_str());
        }
        // Stops the test here if the tokenizer emptied the vector, since index 0 and begin() + 1
        // below need the entry put in beforehand.
        ASSERT_FALSE(allTexts.empty());
        EXPECT_EQ(allTexts[0], "kept") << "tokens are appended";
        EXPECT_EQ(Strings(allTexts.begin() + 1, allTexts.end()), c.tokens) << c.text;
        EXPECT_EQ(someTexts, c.withoutEmpties) << c.text;
    }
    // A null text adds no token here, while the 16-bit tokenizer returns one null token for it.
    ZKStringTokenizer::Tokens none;
    tokenizer.tokenize(ZKString(), ',', none, true);
    EXPECT_TRUE(none.empty());
}

TEST(ZKUnicodeStringTokenizerTest, SplitsAsThe8BitTokenizerButKeepsAnEmptyText)
{
    ZKUnicodeStringTokenizer const tokenizer;
    for (TokenizeCase const& c : kTokenizeCases)
    {
        std::vector<std::u16string> expected;
        for (std::string const& token : c.tokens)
        {
            expected.push_back(widen(token));
        }
        // The 16-bit tokenizer returns one empty token for an empty text where the shared row
        // lists none, so that row is adjusted here.
        if (expected.empty())
        {
            expected.emplace_back();
        }
        std::vector<std::u16string> texts;
        for (ZKUnicodeString const& s :
             tokenizer.tokenize(ZKUnicodeString(widen(c.text).c_str()), c.delimiter, c.quotes))
        {
            texts.emplace_back(s.c_str());
        }
        EXPECT_EQ(texts, expected) << c.text;
    }
    ZKUnicodeStringTokenizer::Tokens const fromNull = tokenizer.tokenize(ZKUnicodeString(), u' ', false);
    ASSERT_EQ(fromNull.size(), 1u);
    EXPECT_TRUE(fromNull[0].isNull());
}

// Keeps null and empty apart: nullptr gives the null string, "" a string that is set but has no
// units.
ZKUnicodeString wide(char const* text)
{
    return text != nullptr ? ZKUnicodeString(widen(text).c_str()) : ZKUnicodeString();
}

TEST(ZKStringHelperTest, AreEqualUpToFirstDelimeter)
{
    // Each side counts up to its first slash, so a/x equals a/y. An empty text matches any
    // non-null text in these rows, while null matches nothing but null.
    struct Case
    {
        char const* a;
        char const* b;
        bool equal;
    } const cases[] = {
        {"en/a.xml", "en", true}, {"en", "en/a.xml", true}, {"abc", "abc", false},    {"", "x", true},
        {"x", "", true},          {"a/x", "a/y", true},     {"ab/x", "ac/x", false},  {"ab", "abc", false},
        {nullptr, "x", false},    {"x", nullptr, false},    {nullptr, nullptr, true},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(ZKStringHelper::areEqualUpToFirstDelimeter(wide(c.a), wide(c.b), u'/'), c.equal)
            << (c.a ? c.a : "null") << " | " << (c.b ? c.b : "null");
    }
}

TEST(ZKStringHelperTest, PositionEditsStayInsideTheText)
{
    // removeSubstring keeps the unit at its first index and drops those after it up to and
    // including the last: 4 and 7 are the slashes of data/us/file, so "us/" goes and data/file
    // remains. A last index at or past the length leaves the text alone, whereas truncateFront
    // with too large a count empties it.
    struct EditCase
    {
        char const* name;
        void (*edit)(ZKUnicodeString&);
        char const* before;
        char const* after;
    } const edits[] = {
        {"truncateFront 2", [](ZKUnicodeString& s) { ZKStringHelper::truncateFront(s, 2); }, "abcdef",
         "cdef"},
        {"truncateFront all", [](ZKUnicodeString& s) { ZKStringHelper::truncateFront(s, 6); }, "abcdef", ""},
        {"truncateFront past", [](ZKUnicodeString& s) { ZKStringHelper::truncateFront(s, 9); }, "abcdef", ""},
        {"truncateFront 0", [](ZKUnicodeString& s) { ZKStringHelper::truncateFront(s, 0); }, "abc", "abc"},
        {"removeSubstring", [](ZKUnicodeString& s) { ZKStringHelper::removeSubstring(s, 4, 7); },
         "data/us/file", "data/file"},
        {"removeSubstring to end", [](ZKUnicodeString& s) { ZKStringHelper::removeSubstring(s, 1, 3); },
         "abcd", "ab"},
        {"removeSubstring past", [](ZKUnicodeString& s) { ZKStringHelper::removeSubstring(s, 1, 4); }, "abcd",
         "abcd"},
    };
    for (EditCase const& c : edits)
    {
        ZKUnicodeString s = wide(c.before);
        c.edit(s);
        EXPECT_EQ(std::u16string(s.c_str(), s.length()), widen(c.after)) << c.name;
    }

    // first and last are both inclusive, so 2 to 3 of abcdef is cd. The pair 1, 0 describes an
    // empty range, which equals the empty text; a last index past the end gives false.
    struct MatchCase
    {
        char const* part;
        char const* text;
        unsigned long first;
        unsigned long last;
        bool equal;
    } const matches[] = {
        {"cd", "abcdef", 2, 3, true}, {"cd", "abcdef", 2, 4, false}, {"x", "axc", 1, 1, true},
        {"y", "axc", 1, 1, false},    {"", "abc", 1, 0, true},       {"ef", "abcdef", 5, 6, false},
    };
    for (MatchCase const& c : matches)
    {
        EXPECT_EQ(ZKStringHelper::isStringEqualToSubstring(wide(c.part), wide(c.text), c.first, c.last),
                  c.equal)
            << c.part << " in " << c.text;
    }

    // A start past the end is brought back into the text, so 99 still finds the slash at 1. The
    // search stops short of index 0: "/abc" from 3 gives -1.
    struct FindCase
    {
        char const* text;
        unsigned long from;
        long found;
    } const finds[] = {
        {"a/b/c", 4, 3}, {"a/b/c", 2, 1}, {"/abc", 3, -1}, {"a/b/c", 0, -1}, {"a/b", 99, 1}, {"", 5, -1},
    };
    for (FindCase const& c : finds)
    {
        EXPECT_EQ(ZKStringHelper::findCharacterReverseFromIndex(wide(c.text), u'/', c.from), c.found)
            << c.text << " from " << c.from;
    }
}

TEST(ZKStringCompareTest, AlphabeticalOrderIgnoresAsciiCase)
{
    ZKUStringComparisonObjectFactory factory;
    alignas(8) unsigned char anyLocale[8] = {};
    IStringCompare* comparer =
        factory.createAlphabeticalStringComparer(reinterpret_cast<ZKULocale const&>(anyLocale));
    ASSERT_NE(comparer, nullptr);
    EXPECT_EQ(comparer->compare("Panda", "pANDA"), 0);
    EXPECT_LT(comparer->compare("abc", "ABD"), 0);
    // Null sorts before text. The cast picks the 8-bit overload, as a bare nullptr would fit the
    // 16-bit one equally well.
    EXPECT_GT(comparer->compare("b", static_cast<char const*>(nullptr)), 0);
    EXPECT_EQ(comparer->compare(u"Panda", u"PANDA"), 0);
    EXPECT_LT(comparer->compare(u"Pand", u"panda"), 0);
    factory.destroyStringComparer(comparer);
    factory.destroyStringComparer(nullptr);
}

// A converter as the input layer makes one: a table, and a fall-back for names outside it.
class ButtonConverter : public StringToEnumConverter
{
public:
    // second goes in before first although both map to 277, so finding the first name for 277
    // shows that the reverse lookup does not follow the order of insertion. The repeated name
    // shows that a later value replaces the earlier one.
    ButtonConverter()
    {
        ZKStringToken const first("EnumTestFirstName");
        ZKStringToken const second("EnumTestSecondName");
        addEntry(second, 277);
        addEntry(first, 277);
        addEntry("EnumTestOther", 278);
        addEntry("EnumTestOther", 279);
    }

protected:
    // The cast to unsigned char keeps a byte above 127 from turning into a huge unsigned number.
    unsigned int convertStringNotInMap(ZKStringToken const& name) const override
    {
        return name.empty() ? 0 : static_cast<unsigned char>(name.getStr().c_str()[0]);
    }
};

TEST(StringToEnumConverterTest, ConvertsBothWaysWithFallBacks)
{
    ButtonConverter const buttons;
    EXPECT_EQ(buttons.convertStringToEnum("EnumTestOther"), 279u);
    EXPECT_EQ(buttons.convertStringToEnum("Q"), static_cast<unsigned int>('Q'));
    EXPECT_TRUE(buttons.convertEnumToString(277) == "EnumTestFirstName") << "the first in token order";
    EXPECT_TRUE(buttons.convertEnumToString(5) == ZKStringToken::sEmptyString);

    // Copying into the base type takes the table along but not the override, so a name outside the
    // table now gets the base's answer.
    StringToEnumConverter const copy(buttons);
    EXPECT_EQ(copy.convertStringToEnum("EnumTestOther"), 279u);
    EXPECT_EQ(copy.convertStringToEnum("Q"), 0u) << "the base falls back to 0";
}
} // namespace
