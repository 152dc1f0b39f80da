/*
 * Checks that equal texts are interned as one reference-counted record, so that tokens can be
 * compared and copied without allocating, in narrow and wide form. It also covers the CRC-32 hash
 * of the texts and the small types built on tokens. The record table is shared, so tests that
 * count holders or expect a record to vanish use texts of their own with a TokenTest prefix. A
 * record lives as long as some token holds it, which makes scope ends and release() part of what
 * is tested.
 */
#include "core/string/ZKStringToken.h"
#include "core/platform/SALPerfMon.h"
#include "core/string/StringTokenMap.h"
#include "core/string/ZKCRC32Table.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUStringTokenBackingStore.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

#include "StringMemorySnapshot.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
ZKUStringTokenBackingStore& store()
{
    return ZKUStringTokenBackingStore::getInstance();
}

// Looks the record up without making a token, so asking does not change the count. No record
// counts as 0.
int holders(char const* text)
{
    ZKUStringRef const* record = store().findString(text);
    return record != nullptr ? record->mRefCount : 0;
}

TEST(ZKStringTokenTest, EqualTextsShareOneCountedRecord)
{
    ZKStringToken a("TokenTestPanda");
    {
        ZKStringToken const b(ZKString("TokenTestPanda"));
        ZKStringToken c;
        c = b;
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a == c);
        EXPECT_EQ(&a.getStr(), &c.getStr());
        // a, b and c hold one record between them, hence 3. At the end of the scope b and c let
        // go, and 1 is left.
        EXPECT_EQ(holders("TokenTestPanda"), 3);
        EXPECT_TRUE(a != ZKStringToken("tokentestpanda")) << "case-sensitive";
    }
    EXPECT_EQ(holders("TokenTestPanda"), 1);

    // A move hands the reference over, so the count stays at 1 although a is still in scope.
    ZKStringToken moved(std::move(a));
    EXPECT_EQ(holders("TokenTestPanda"), 1);
    ZKStringToken cleared(moved);
    // The copy had raised the count to 2; clearing gives up that one reference and leaves moved
    // untouched.
    cleared.clearAndDisableCaching();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(holders("TokenTestPanda"), 1);
    moved.clearAndDisableCaching();
    EXPECT_EQ(store().findString("TokenTestPanda"), nullptr) << "the last token frees the record";
}

TEST(ZKStringTokenTest, OrderFollowsTheInternSequenceNotTheText)
{
    std::vector<ZKStringToken> tokens;
    for (char const* name : {"TokenTestZebra", "TokenTestAardvark", "TokenTestMongoose"})
    {
        tokens.emplace_back(name);
    }
    std::map<ZKStringToken, int> byToken;
    // The keys go in backwards, so the rising indices checked below can come neither from
    // insertion order nor from the alphabet, which would put Aardvark first.
    for (int i = 2; i >= 0; --i)
    {
        byToken[tokens[i]] = i;
    }
    int expected = 0;
    for (auto const& [token, index] : byToken)
    {
        EXPECT_EQ(index, expected++);
    }
    EXPECT_EQ(tokens[0].compare(tokens[1]), -1);
    EXPECT_EQ(tokens[2].compare(tokens[1]), 1);
    EXPECT_EQ(tokens[1].compare(ZKStringToken("TokenTestAardvark")), 0);
    EXPECT_TRUE(ZKStringToken() < tokens[0]) << "the null token comes first";

    // The map's keys hold references as well. Unless they go first, releasing tokens[0] would
    // leave the record alive, and interning the text again would find the old one.
    byToken.clear();
    tokens[0].release();
    ZKStringToken const again("TokenTestZebra");
    EXPECT_TRUE(tokens[2] < again) << "released and interned again: a new, later record";
}

TEST(ZKStringTokenTest, EmptyTextsAndTheNullToken)
{
    // The two constructors treat empty text differently: a pointer to "" interns a record, while
    // an empty ZKString gives the null token.
    ZKStringToken const fromPointer("");
    ZKStringToken const fromString(ZKString(""));
    ZKStringToken const null;
    EXPECT_NE(store().findString(""), nullptr) << "\"\" as a character pointer has a record";
    EXPECT_TRUE(fromPointer != fromString);
    EXPECT_TRUE(fromString == null);
    EXPECT_TRUE(fromPointer.empty());
    EXPECT_TRUE(fromString.empty());
    EXPECT_TRUE(ZKStringToken(static_cast<char const*>(nullptr)) == null);
    EXPECT_TRUE(ZKStringToken(ZKString()) == null);

    // The null token equals both "" and the null pointer, but the token that has a record for ""
    // equals only "".
    EXPECT_TRUE(null == "");
    EXPECT_TRUE(null == static_cast<char const*>(nullptr));
    EXPECT_TRUE(null.getStr().isNull());
    EXPECT_EQ(null.length(), 0u);
    EXPECT_TRUE(fromPointer == "");
    EXPECT_FALSE(fromPointer == static_cast<char const*>(nullptr));
    EXPECT_TRUE(ZKStringToken("abc") == "abc");
    EXPECT_EQ(ZKStringToken("abc").length(), 3u);
    EXPECT_TRUE(ZKStringToken::sEmptyString == null);
}

TEST(ZKStringTokenTest, ValuesAreInternedAsTheirText)
{
    struct Case
    {
        // Lambdas without captures convert to this plain function pointer, so setters with
        // different argument types fit into one table.
        void (*set)(ZKStringToken&);
        char const* text;
    } const cases[] = {
        {[](ZKStringToken& t) { t.setInt(-5); }, "-5"},
        {[](ZKStringToken& t) { t.setUInt(4000000000u); }, "4000000000"},
        {[](ZKStringToken& t) { t.setBoolean(false); }, "false"},
        {[](ZKStringToken& t) { t.setBoolean(true); }, "true"},
        {[](ZKStringToken& t) { t.setFloat(0.5f); }, "0.500000"},
        {[](ZKStringToken& t) { t.setFloat(3.0f); }, "3.000000"},
    };
    // setFloat keeps six decimals for whole numbers too, so 3.0f becomes "3.000000", where
    // ZKString::set(float) writes "3".
    for (Case const& c : cases)
    {
        ZKStringToken token("previous");
        c.set(token);
        EXPECT_TRUE(token == ZKStringToken(c.text)) << c.text;
    }
}

TEST(ZKStringTokenTest, EqualityAndCopiesAllocateNothing)
{
    ZKStringToken const a("TokenTestOkapi");
    ZKStringToken const b("TokenTestTapir");
    ZKUnicodeStringToken const wide(u"TokenTestOkapi");
    // Taken once the texts have their records, so interning "TokenTestOkapi" again below finds one
    // and needs no memory.
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    {
        ZKStringToken copies[4] = {a, a, b, b};
        copies[1] = b;
        copies[2] = std::move(copies[3]);
        ZKStringToken interned("TokenTestOkapi");
        ZKIdentifier const id(a);
        ZKUnicodeStringToken const wideCopy(wide);
        EXPECT_TRUE(copies[0] == a && copies[1] == b && copies[2] == b && interned == a &&
                    id.getToken() == a);
        EXPECT_TRUE(copies[0] != b && a < b && wideCopy == wide);
        // The copies are still alive here, so equality shows that nothing was allocated, not just
        // that it was returned.
        EXPECT_TRUE(StringMemorySnapshot::take() == before);
    }
    EXPECT_TRUE(StringMemorySnapshot::take() == before);
}

unsigned int zlibCrc32(void const* bytes, unsigned long count)
{
    // zlib takes the length as uInt, so count must fit into that type.
    return static_cast<unsigned int>(crc32(0, static_cast<Bytef const*>(bytes), static_cast<uInt>(count)));
}

// The names' hash is computed by our own table in one pass; it must stay zlib's crc32 of the same
// bytes, whatever the length and the bytes.
TEST(ZKCRC32TableTest, HashesAsZlibsCrc32Does)
{
    std::vector<std::string> texts = {"ParticleSystem", "Bone_Spine1", "The quick brown fox jumps over the lazy dog",
                                      "\xC3\xA9l\xC3\xA9phant", "\xFF\x80\x01\x7F"};
    std::string ramp;
    // Adds one text of each length from 0 to 40. The bytes wrap around at 256, as in 200, 237, 18,
    // and none of them is zero in this range, which matters because hashText stops at the
    // terminator.
    for (int i = 0; i <= 40; ++i)
    {
        texts.push_back(ramp);
        ramp.push_back(static_cast<char>(i * 37 + 200));
    }
    for (std::string const& text : texts)
    {
        SCOPED_TRACE(text.size());
        unsigned int const expected = zlibCrc32(text.data(), text.size());
        unsigned long length = 0;
        EXPECT_EQ(ZKCRC32Table::hashText(text.c_str(), length), expected);
        EXPECT_EQ(length, text.size());
        EXPECT_EQ(ZKCRC32Table::hash(text.data(), text.size()), expected);
        EXPECT_EQ(store().hashString(text.c_str()), expected);
    }

    // UTF-16 units are hashed high byte first.
    std::u16string units;
    // Each unit is appended after the checks, so the lengths 0 to 9 are covered. The units begin
    // 0x03F0, 0x13F7, 0x23FE, and none is zero, which would end the text early.
    for (char16_t unit = 0x3F0; units.size() <= 9; unit += 0x1007)
    {
        std::vector<unsigned char> bytes;
        for (char16_t const u : units)
        {
            // 0x13F7 goes in as 0x13 and then 0xF7, whatever the byte order of the host.
            bytes.insert(bytes.end(), {static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u)});
        }
        SCOPED_TRACE(units.size());
        unsigned int const expected = zlibCrc32(bytes.data(), bytes.size());
        unsigned long length = 0;
        EXPECT_EQ(ZKCRC32Table::hashText(units.c_str(), length), expected);
        EXPECT_EQ(length, units.size());
        EXPECT_EQ(ZKCRC32Table::hash(units.data(), units.size()), expected);
        units.push_back(unit);
    }
}

TEST(ZKStringTokenTest, TheTableHashesWithCrc32AndCountsRecordsWhileBound)
{
    // The well-known CRC-32 check value for these nine digits ties the hash to the standard
    // without relying on zlib.
    EXPECT_EQ(store().hashString("123456789"), 0xCBF43926u);
    EXPECT_EQ(store().hashString("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(store().hashString(""), 0u);
    EXPECT_EQ(store().hashString(nullptr), 0u);

    bool registered = false;
    for (int i = 0; i < SALPerfMon::getNumPerfCounters(); ++i)
    {
        SALPerfMon::PerfCounterDef const& def = SALPerfMon::getPerfCounterDef(i);
        if (std::string(def.name) == "PooledStrTokens")
        {
            // The definition must hold the address of the counter pointer, not its value, so it
            // stays valid while the pointer is set and reset below.
            registered = def.binding == &ZKUStringTokenBackingStore::spRecordCounter && def.type == -3 &&
                         std::string(def.description) == "Number of pooled ZKUStrTokens";
        }
    }
    EXPECT_TRUE(registered);

    int volatile records = 0;
    ZKUStringTokenBackingStore::spRecordCounter = &records;
    {
        ZKStringToken const first("TokenTestCounted");
        ZKStringToken const second("TokenTestCounted");
        ZKStringToken const third("TokenTestCountedToo");
        // Three tokens over two texts give 2, because records are counted and not their holders.
        EXPECT_EQ(records, 2);
    }
    EXPECT_EQ(records, 0);
    // records is a local variable, so the pointer has to be reset before the test returns;
    // otherwise the next new record would be counted through a dangling pointer.
    ZKUStringTokenBackingStore::spRecordCounter = nullptr;
}

TEST(ZKStringTokenTest, ManyRecordsInOneTableStayDistinct)
{
    std::vector<ZKStringToken> tokens;
    for (int i = 0; i < 40000; ++i)
    {
        tokens.emplace_back(("TokenTestMany" + std::to_string(i)).c_str());
    }
    // Samples 41 of the tokens. The last index is 40 * 997 = 39880, so i + 1 stays inside the
    // vector.
    for (int i = 0; i < 40000; i += 997)
    {
        EXPECT_TRUE(tokens[i] == ZKStringToken(("TokenTestMany" + std::to_string(i)).c_str()));
        EXPECT_TRUE(tokens[i] != tokens[i + 1]);
    }
    tokens.clear();
    EXPECT_EQ(store().findString("TokenTestMany123"), nullptr);
}

TEST(ZKUnicodeStringTokenTest, WideTokensFollowTheSameRules)
{
    ZKUnicodeStringToken const a(u"TokenTest\u00C9l\u00E9phant");
    ZKUnicodeStringToken const b(ZKUnicodeString(u"TokenTest\u00C9l\u00E9phant"));
    ZKUnicodeStringToken const later(u"TokenTestAnt");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(&a.getStr(), &b.getStr());
    // By text, 'A' would come before the accented letter; a is smaller only because it was
    // interned first.
    EXPECT_TRUE(a < later);
    EXPECT_EQ(later.compare(a), 1);

    ZKUnicodeStringToken const fromPointer(u"");
    ZKUnicodeStringToken const fromString(ZKUnicodeString(u""));
    ZKUnicodeStringToken const null;
    EXPECT_TRUE(fromPointer != fromString);
    EXPECT_TRUE(fromString == null);
    EXPECT_TRUE(null.getStr() == u"") << "the null wide token reads as \"\", not null";
    EXPECT_FALSE(null.getStr().isNull());

    ZKUnicodeStringToken released(u"TokenTestGone");
    released.release();
    EXPECT_EQ(ZKUnicodeStringTokenBackingStore::getInstance().findString(u"TokenTestGone"), nullptr);
}

TEST(StringTokenMapTest, LaterEntriesWinAndMissesGiveTheNullToken)
{
    StringTokenMap map;
    map.addEntry("Lion", "Savanna");
    map.addEntry("Lion", "Pride Rock");
    EXPECT_TRUE(map.getValue("Lion") == "Pride Rock");
    EXPECT_TRUE(map.getValue("Tiger") == ZKStringToken());
}

TEST(ZKIdentifierTest, ValidOnlyWithText)
{
    EXPECT_FALSE(ZKIdentifier().isValid());
    // The token for "" has a record but no text, so validity depends on the text and not on
    // whether a record exists.
    EXPECT_FALSE(ZKIdentifier(ZKStringToken("")).isValid());
    EXPECT_FALSE(ZKIdentifier::sInvalidIdentifier.isValid());
    ZKIdentifier const keeper(ZKStringToken("Keeper"));
    EXPECT_TRUE(keeper.isValid());
    EXPECT_TRUE(ZKIdentifier(keeper) == keeper);
}
} // namespace
