/*
 * Feeds damaged binary property maps to the loader and checks that they give no map and leave a
 * report. One test cuts a good, deeply nested file at each length after its magic; another writes
 * broken bodies by hand behind the magic. The fixture declares the keys first, because the loader
 * learns a value's type from its key and not from the file. Reports pile up in the shared error
 * handler, so they are cleared before each case. The last test covers a type name that is unknown
 * but still accepted.
 */
#include "property/binary/BinaryPropertyMapTestSupport.h"

#include "core/memory/ZKAllocator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>

namespace
{
// High byte first, as the file stores its counts and numbers: 100 becomes 00 00 00 64.
Bytes word32(unsigned int n)
{
    return {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
}

class ZKPropertyMapBinaryDamagedTest : public BinaryPropertyMapTest
{
protected:
    // The hand-written bodies below rely on these names. Handle is declared with a type that has
    // no binary form, so it fails for a different reason than a key that is not declared.
    ZKPropertyMapBinaryDamagedTest()
    {
        declare("Int", kPropertyType_int);
        declare("Ints", kPropertyType_IntList);
        declare("Raw", kPropertyType_eTextureStream);
        declare("Map", kPropertyType_propertymap);
        declare("Vector", kPropertyType_propertyvector);
        declare("Pair", kPropertyType_propertypair);
        declare("Name", kPropertyType_unicodestring);
        declare("Handle", kPropertyType_EntityHandle);
    }

    // A file of every container kind, nested.
    Bytes richFile()
    {
        ZKURefCountedPtr<IZKPropertyMap> const inner = newMap();
        inner->addProperty(ZKPropertyKey(ZKStringToken("Ints")),
                           makeValue(std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>{1, 2, 3}));
        ZKURefCountedPtr<IZKPropertyVector> const vector(new (kAllocBucketGeneral) ZKPropertyVector);
        // The two elements differ in type, so the file gives a type name for each one. The inner
        // map is also used in the pair below and is therefore written twice.
        vector->addProperty(kPropertyType_propertymap, makeValue(inner));
        vector->addProperty(kPropertyType_unicodestring, makeValue(ZKUnicodeString(u"zoo")));
        ZKURefCountedPtr<IZKPropertyMap> const root = newMap();
        root->addProperty(ZKPropertyKey(ZKStringToken("Int")), makeValue(3));
        root->addProperty(ZKPropertyKey(ZKStringToken("Vector")), makeValue(vector));
        root->addProperty(
            ZKPropertyKey(ZKStringToken("Pair")),
            makeValue(ZKURefCountedPtr<IZKPropertyPair>(new (kAllocBucketGeneral) ZKPropertyPair(
                kPropertyType_int, makeValue(1), kPropertyType_propertymap, makeValue(inner)))));
        root->addProperty(ZKPropertyKey(ZKStringToken("Name")), makeValue(ZKUnicodeString(u"panda")));
        return save(root);
    }

    // Compares whole report texts, so a change of wording in the loader must be repeated in these
    // tests.
    bool reported(std::string const& text) const
    {
        return std::find(mErrors.reports.begin(), mErrors.reports.end(), text) != mErrors.reports.end();
    }
};

TEST_F(ZKPropertyMapBinaryDamagedTest, AFileCutShortAnywhereGivesNoMap)
{
    Bytes const file = richFile();
    ASSERT_TRUE(load(file));
    // The cuts start at 8 bytes, where the magic is whole. A shorter file is not recognised as
    // this form at all, and that gives no map but also no report.
    for (std::size_t length = 8; length < file.size(); ++length)
    {
        mErrors.reports.clear();
        EXPECT_FALSE(load(Bytes(file.begin(), file.begin() + length))) << "cut at " << length;
        EXPECT_FALSE(mErrors.reports.empty()) << "cut at " << length;
    }
}

// The body is what follows the magic. A null report means that only the general damage report is
// checked.
struct DamagedCase
{
    char const* name;
    Bytes body;
    char const* report;
};

TEST_F(ZKPropertyMapBinaryDamagedTest, DamagedEntriesGiveNoMapAndAReport)
{
    // Each step adds one entry, Map, holding a map of one entry: 4 + 3 + 4 = 11 bytes, so 200
    // levels take 2,200 bytes.
    Bytes nested;
    for (int depth = 0; depth < 200; ++depth)
    {
        nested = cat({nested, str("Map"), word32(1)});
    }
    // Large counts must be checked against the bytes left before room is made for them: 0x3FFFFFFF
    // ints would need 4,294,967,292 bytes. The raw count 0xFFFFFFFF is -1 when read as signed. A
    // wide-string count is in bytes, two to a character, so 3 cannot be right.
    DamagedCase const cases[] = {
        {"unknown key", cat({word32(1), str("Mystery"), word32(1)}),
         "Unknown property key 'Mystery' in binary property map."},
        {"key without binary form", cat({word32(1), str("Handle"), word32(1)}),
         "Property 'Handle' has a type with no binary form."},
        {"over-long key", cat({word32(1), str(std::string(600, 'k')), word32(1)}),
         "Property key longer than 511 characters in binary property map."},
        {"map count beyond the data", cat({word32(0x40000000), str("Int"), word32(1)}), nullptr},
        {"list count beyond the data", cat({word32(1), str("Ints"), word32(0x3FFFFFFF), word32(1)}),
         "Property 'Ints' could not be read from binary property map."},
        {"negative raw count", cat({word32(1), str("Raw"), word32(0xFFFFFFFF), word32(1)}),
         "Property 'Raw' could not be read from binary property map."},
        {"raw count beyond the data", cat({word32(1), str("Raw"), word32(100), word32(1)}),
         "Property 'Raw' could not be read from binary property map."},
        {"vector element without binary form",
         cat({word32(1), str("Vector"), word32(1), {0x01}, str("EntityHandle"), word32(1)}),
         "Property 'Vector' could not be read from binary property map."},
        {"vector count beyond the data", cat({word32(1), str("Vector"), word32(0xFFFFFFFF), {0x01}}),
         "Property 'Vector' could not be read from binary property map."},
        {"pair half without binary form",
         cat({word32(1), str("Pair"), str("EntityHandle"), word32(1), str("int"), word32(2)}),
         "Property 'Pair' could not be read from binary property map."},
        {"odd wide-string count", cat({word32(1), str("Name"), word32(3), {0x00, 0x61, 0x00}}), nullptr},
        {"maps nested without end", cat({word32(1), nested, word32(0)}), nullptr},
    };
    for (DamagedCase const& c : cases)
    {
        mErrors.reports.clear();
        EXPECT_FALSE(load(cat({kMagic, c.body}))) << c.name;
        // The general report is expected in each case, next to the specific one where the case
        // names it.
        EXPECT_TRUE(reported("Binary property map is damaged or cut short; nothing of it is loaded."))
            << c.name;
        if (c.report != nullptr)
        {
            EXPECT_TRUE(reported(c.report)) << c.name;
        }
    }
}

TEST_F(ZKPropertyMapBinaryDamagedTest, UnknownTypeNamesInVectorsReadAsInt)
{
    // The 0x01 flag says that one type name serves all elements. An unknown name falls back to
    // int, so the four bytes that follow are read as 5, whereas the known but unsupported
    // EntityHandle above fails the load.
    Bytes const file =
        cat({kMagic, word32(1), str("Vector"), word32(1), {0x01}, str("NoSuchType"), word32(5)});
    ZKURefCountedPtr<IZKPropertyMap> const loaded = load(file);
    ASSERT_TRUE(loaded);
    ZKURefCountedPtr<IZKPropertyVector> const vector =
        loaded->getPropertyVector(ZKPropertyKey(ZKStringToken("Vector")));
    ASSERT_EQ(vector->size(), 1u);
    EXPECT_EQ(vector->getTypeValuePair(0)->type, kPropertyType_int);
    EXPECT_EQ(vector->at(0)->get<int>(), 5);
}
} // namespace
