/*
 * Checks the binary form of property maps in both directions: the exact bytes the saver writes,
 * and the map the loader makes of them. A file is the magic, an entry count, then each key's text
 * followed by its value; the type is not stored with the entry and comes from the keys a test
 * declares. Most tests therefore declare keys, build a map, save it into memory and load it again
 * through the fixture's codec. Others cover entries that cannot be written, files that are full or
 * cut short, and maps lying inside larger files. The last test checks the mapper tables on their
 * own.
 */
#include "property/binary/BinaryPropertyMapTestSupport.h"

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/binary/ZKUValueMapper.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"
#include "property/value/ZKRawPropertyValue.h"
#include "resource/ZKAStreamReader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace
{
using IntList = ZKPropertyIntList;
using FloatList = ZKPropertyFloatList;
using VectorPtr = ZKURefCountedPtr<IZKPropertyVector>;
using MapPtr = ZKURefCountedPtr<IZKPropertyMap>;

// High byte first, and negative numbers as two's complement: -2 is passed as 0xFFFFFFFE and gives
// FF FF FF FE.
Bytes u32(unsigned int n)
{
    return {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
}

// Elements keep the order of the list, which the byte comparisons rely on.
VectorPtr vectorOf(std::initializer_list<std::pair<ZKPropertyType, ZKPropertyValue*>> elements)
{
    VectorPtr vector(new (kAllocBucketGeneral) ZKPropertyVector);
    for (auto const& [type, value] : elements)
    {
        vector->addProperty(type, value);
    }
    return vector;
}

// Key texts in the order the map offers its entries.
class KeyOrder : public IZKPropertyVisitor
{
public:
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const&) override
    {
        keys.emplace_back(key.getToken().getStr().c_str());
    }
    std::vector<std::string> keys;
};

class ZKPropertyMapBinaryTest : public BinaryPropertyMapTest
{
protected:
    MapPtr mapOf(std::initializer_list<std::pair<ZKPropertyKey, ZKPropertyValue*>> entries)
    {
        MapPtr map = newMap();
        for (auto const& [key, value] : entries)
        {
            map->addProperty(key, value);
        }
        return map;
    }
};

// The value is made by a function, so it exists only once its own case runs. That call may also
// declare keys, as the nested map does, and it comes before the save that needs them. The bytes
// are the value alone, without header or key.
struct ValueCase
{
    char const* name;
    ZKPropertyType type;
    std::function<ZKPropertyValue*()> make;
    Bytes bytes;
};

TEST_F(ZKPropertyMapBinaryTest, WritesEveryValueInItsByteFormAndReadsItBack)
{
    ZKUTransform moved;
    moved.setTranslation(ZKUVector3(1.0f, 2.0f, 3.0f));
    // Floats are written as their IEEE bits: 0x3F800000 is 1.0, 0x3FC00000 is 1.5 and 0xC0000000
    // is -2.0.
    Bytes const one = u32(0x3F800000), zero = u32(0);
    // The forms differ in small ways. A wide string counts bytes, so two characters give 4. A
    // vector has a flag after its count: 0x01 means one type name for all elements, 0x00 a name
    // before each, and an empty vector has no flag. Lists have no flag or type name, since the key
    // already settles the element type.
    ValueCase const cases[] = {
        {"bool", kPropertyType_bool, [] { return makeValue(true); }, {0x01}},
        {"int", kPropertyType_int, [] { return makeValue(-2); }, u32(0xFFFFFFFE)},
        {"unsigned int", kPropertyType_UnsignedInt, [] { return makeValue(7u); }, u32(7)},
        {"float", kPropertyType_float, [] { return makeValue(1.5f); }, u32(0x3FC00000)},
        {"vector2", kPropertyType_vector2, [] { return makeValue(ZKUVector2(1.0f, -2.0f)); },
         cat({one, u32(0xC0000000)})},
        {"vector3", kPropertyType_vector3, [] { return makeValue(ZKUVector3(1.0f, 0.0f, 0.5f)); },
         cat({one, zero, u32(0x3F000000)})},
        {"transform, translation at floats 12 to 14", kPropertyType_ZKUTransform,
         [&] { return makeValue(moved); },
         cat({one, zero, zero, zero, zero, one, zero, zero, zero, zero, one, zero, one, u32(0x40000000),
              u32(0x40400000), one})},
        {"empty IntList", kPropertyType_IntList, [] { return makeValue(IntList()); }, u32(0)},
        {"IntList", kPropertyType_IntList,
         [] {
             return makeValue(IntList{7, 9});
         },
         cat({u32(2), u32(7), u32(9)})},
        {"FloatList", kPropertyType_FloatList, [] { return makeValue(FloatList{0.5f}); },
         cat({u32(1), u32(0x3F000000)})},
        {"string", kPropertyType_string, [] { return makeValue(ZKString("ab")); }, str("ab")},
        {"string token", kPropertyType_stringtoken, [] { return makeValue(ZKStringToken("Lion")); },
         str("Lion")},
        {"wide string",
         kPropertyType_unicodestring,
         [] { return makeValue(ZKUnicodeString(u"ab")); },
         {0x00, 0x00, 0x00, 0x04, 0x00, 0x61, 0x00, 0x62}},
        {"wide string token",
         kPropertyType_unicodestringtoken,
         [] { return makeValue(ZKUnicodeStringToken(u"\u00e9")); },
         {0x00, 0x00, 0x00, 0x02, 0x00, 0xE9}},
        {"texture name",
         kPropertyType_Texture,
         [] { return makeValue(ZKUnicodeString(u"a")); },
         {0x00, 0x00, 0x00, 0x02, 0x00, 0x61}},
        {"enumeration value name", kPropertyType_eMovementMode, [] { return makeValue(ZKString("Walk")); },
         str("Walk")},
        {"empty vector has no flag", kPropertyType_propertyvector, [] { return makeValue(vectorOf({})); },
         u32(0)},
        {"vector of one element", kPropertyType_propertyvector,
         [] {
             return makeValue(vectorOf({{kPropertyType_int, makeValue(7)}}));
         },
         cat({u32(1), {0x01}, str("int"), u32(7)})},
        {"vector of int, int, float", kPropertyType_propertyvector,
         []
         {
             return makeValue(vectorOf({{kPropertyType_int, makeValue(7)},
                                        {kPropertyType_int, makeValue(9)},
                                        {kPropertyType_float, makeValue(0.5f)}}));
         },
         cat({u32(3), {0x00}, str("int"), u32(7), str("int"), u32(9), str("float"), u32(0x3F000000)})},
        {"nested map", kPropertyType_propertymap,
         [this] {
             return makeValue(mapOf({{declare("On", kPropertyType_bool), makeValue(true)}}));
         },
         cat({u32(1), str("On"), {0x01}})},
        {"XML reference as a map", kPropertyType_XMLRef, [this] { return makeValue(newMap()); }, u32(0)},
        {"pair", kPropertyType_propertypair,
         []
         {
             return makeValue(ZKURefCountedPtr<IZKPropertyPair>(new (kAllocBucketGeneral) ZKPropertyPair(
                 kPropertyType_int, makeValue(5), kPropertyType_float, makeValue(0.5f))));
         },
         cat({str("int"), u32(5), str("float"), u32(0x3F000000)})},
        {"empty raw value", kPropertyType_eTextureStream,
         []
         {
             return makeValue(ZKURefCountedPtr<ZKRawPropertyValue>(
                 new (kAllocBucketGeneral) ZKRawPropertyValue(nullptr, 0, kAllocBucketGeneral)));
         },
         u32(0)},
        {"raw value", kPropertyType_eTextureStream,
         []
         {
             unsigned char const bytes[] = {1, 2, 3};
             return makeValue(ZKURefCountedPtr<ZKRawPropertyValue>(
                 new (kAllocBucketGeneral) ZKRawPropertyValue(bytes, 3, kAllocBucketGeneral)));
         },
         cat({u32(3), {1, 2, 3}})},
        {"property type as its name", kPropertyType_ePropertyType,
         [] { return makeValue(kPropertyType_propertymap); }, str("propertymap")},
        {"property key as its text", kPropertyType_PropertyKey,
         [] { return makeValue(ZKPropertyKey(ZKStringToken("Speed"))); }, str("Speed")},
    };
    for (ValueCase const& c : cases)
    {
        // The case's name doubles as its key. Names must differ, because declaring a key again
        // keeps its first type.
        ZKPropertyKey const key = declare(c.name, c.type);
        bool complete = false;
        Bytes const file = save(mapOf({{key, c.make()}}), &complete);
        EXPECT_TRUE(complete) << c.name;
        // With a single entry the map's storage order plays no part, so the whole file can be
        // compared.
        EXPECT_EQ(file, cat({kMagic, u32(1), str(c.name), c.bytes})) << c.name;

        MapPtr const loaded = load(file);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(loaded->size(), 1u) << c.name;
        // Bytes are compared, not values, because some values come back as another type: a
        // property type, for instance, returns as a string. Saving that string must still give the
        // same name.
        EXPECT_EQ(save(loaded), file) << c.name << " is saved again as it was read";
    }
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKPropertyMapBinaryTest, NamesComeBackAsStrings)
{
    ZKPropertyKey const kind = declare("Kind", kPropertyType_ePropertyType);
    MapPtr const loaded = load(save(mapOf({{kind, makeValue(kPropertyType_propertymap)}})));
    ASSERT_TRUE(loaded);
    // The key is declared as a property type, yet the value must be fetched as a string. Code that
    // reads such an entry from a loaded file cannot ask for the enumeration.
    EXPECT_TRUE(loaded->getPropertyConst<ZKString>(kind) == "propertymap");
}

TEST_F(ZKPropertyMapBinaryTest, WritesTheThreeEntryExample)
{
    ZKPropertyKey const speed = declare("Speed", kPropertyType_float);
    ZKPropertyKey const name = declare("Name", kPropertyType_stringtoken);
    ZKPropertyKey const tags = declare("Tags", kPropertyType_propertyvector);
    MapPtr const map = mapOf({{speed, makeValue(1.5f)},
                              {name, makeValue(ZKStringToken("Lion"))},
                              {tags, makeValue(vectorOf({{kPropertyType_int, makeValue(7)},
                                                         {kPropertyType_int, makeValue(9)}}))}});
    // The bytes are spelled out in full, so this check does not lean on the helpers that build the
    // others. Tags reads as key length 4, the text, count 2, flag 1, the type name int with its
    // length 3, then 7 and 9.
    std::map<std::string, Bytes> const entries{
        {"Speed", {0x00, 0x00, 0x00, 0x05, 0x53, 0x70, 0x65, 0x65, 0x64, 0x3F, 0xC0, 0x00, 0x00}},
        {"Name",
         {0x00, 0x00, 0x00, 0x04, 0x4E, 0x61, 0x6D, 0x65, 0x00, 0x00, 0x00, 0x04, 0x4C, 0x69, 0x6F, 0x6E}},
        {"Tags", {0x00, 0x00, 0x00, 0x04, 0x54, 0x61, 0x67, 0x73, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00,
                  0x00, 0x00, 0x03, 0x69, 0x6E, 0x74, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x09}},
    };
    // Entries follow the map's storage order.
    KeyOrder order;
    map->acceptPropertyVisitor(order);
    // The header is the eight magic bytes and the count 3. The entries are then appended in the
    // order the visitor saw them.
    Bytes expected = cat({{0x5A, 0x4B, 0x42, 0x49, 0x4E, 0x41, 0x52, 0x59}, {0x00, 0x00, 0x00, 0x03}});
    for (std::string const& key : order.keys)
    {
        expected = cat({expected, entries.at(key)});
    }
    EXPECT_EQ(save(map), expected);
}

TEST_F(ZKPropertyMapBinaryTest, AnEmptyMapIsTheMagicAndAZeroCount)
{
    Bytes const file = save(newMap());
    EXPECT_EQ(file, cat({kMagic, u32(0)}));
    MapPtr const loaded = load(file);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->empty());
    // The root map carries the resource name given to the loader.
    EXPECT_TRUE(loaded->getResourceName() == ZKUResourceName(u"test"));
}

TEST_F(ZKPropertyMapBinaryTest, ANullMapWritesNothing)
{
    // Starts as true, so the test notices if the saver fails to report the missing map. The file
    // position stays at 0, which is why the result is empty.
    bool complete = true;
    EXPECT_TRUE(save(nullptr, &complete).empty());
    EXPECT_FALSE(complete);
}

TEST_F(ZKPropertyMapBinaryTest, EntriesThatCannotBeWrittenAreLeftOutAndTheRestReadsBack)
{
    ZKPropertyKey const kept = declare("Kept", kPropertyType_int);
    ZKPropertyKey const handle = declare("Handle", kPropertyType_EntityHandle);
    ZKPropertyKey const unit = declare("Unit", kPropertyType_unitvector3);
    ZKPropertyKey const undeclared{ZKStringToken("Undeclared")};
    ZKPropertyKey const badVector = declare("BadVector", kPropertyType_propertyvector);
    ZKPropertyKey const badPair = declare("BadPair", kPropertyType_propertypair);
    ZKPropertyKey const plainList = declare("PlainList", kPropertyType_IntList);
    ZKPropertyKey const wrongKind = declare("WrongKind", kPropertyType_float);
    ZKPropertyKey const last = declare("Last", kPropertyType_string);
    // Two of the nine entries can be written, and the rest fail for different reasons. PlainList
    // holds a vector with the standard allocator, which is not the type an IntList is written
    // from. WrongKind holds a string under a float key. Handle and Unit have types without a
    // binary form, and Undeclared has no type at all. BadVector and BadPair each contain one
    // unsupported part, which costs the whole value.
    MapPtr const map = mapOf({
        {plainList, makeValue(std::vector<int>{1, 2})},
        {wrongKind, makeValue(ZKString("1.5"))},
        {kept, makeValue(4)},
        {handle, makeValue(0)},
        {unit, makeValue(0)},
        {undeclared, makeValue(0)},
        {badVector, makeValue(vectorOf(
                        {{kPropertyType_int, makeValue(1)}, {kPropertyType_EntityHandle, makeValue(2)}}))},
        {badPair, makeValue(ZKURefCountedPtr<IZKPropertyPair>(new (kAllocBucketGeneral) ZKPropertyPair(
                      kPropertyType_EntityPointer, makeValue(1), kPropertyType_int, makeValue(2))))},
        {last, makeValue(ZKString("end"))},
    });
    bool complete = true;
    Bytes const file = save(map, &complete);
    EXPECT_FALSE(complete);
    // Bytes 8 to 11 hold the count behind the magic. It must be the 2 entries written and not the
    // 9 offered, or a reader would look for seven more.
    EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 12), u32(2)) << "the count is what was written";
    EXPECT_NE(
        std::find(mErrors.reports.begin(), mErrors.reports.end(), "No serializer available for this type."),
        mErrors.reports.end());
    EXPECT_NE(std::find(mErrors.reports.begin(), mErrors.reports.end(),
                        "Failed to serialize property pair, most likely due to unsupported type."),
              mErrors.reports.end());
    // Every entry left out is named, never written empty.
    for (char const* report :
         {"'Handle' has no binary form and is left out.", "'Undeclared' has no binary form and is left out.",
          "The value of 'PlainList' cannot be written in the binary form and is left out.",
          "The value of 'WrongKind' cannot be written in the binary form and is left out.",
          "The value of 'BadVector' cannot be written in the binary form and is left out."})
    {
        EXPECT_NE(std::find(mErrors.reports.begin(), mErrors.reports.end(), report), mErrors.reports.end())
            << report;
    }

    // Entries carry no length, so a reader could not step over the remains of a half-written one.
    // That this load succeeds shows that nothing of the refused entries stayed in the file.
    MapPtr const loaded = load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 2u);
    EXPECT_EQ(loaded->getInt(kept), 4);
    EXPECT_TRUE(loaded->getString(last) == "end");
}

// An entry that cannot be written deep inside maps and lists of maps costs only itself: the maps
// around it keep their other entries.
TEST_F(ZKPropertyMapBinaryTest, AMapInsideAnotherValueKeepsTheEntriesThatCanBeWritten)
{
    ZKPropertyKey const inner = declare("Inner", kPropertyType_propertymap);
    ZKPropertyKey const list = declare("List", kPropertyType_propertyvector);
    ZKPropertyKey const good = declare("Good", kPropertyType_int);
    ZKPropertyKey const bad = declare("Bad", kPropertyType_float);
    // Each map made here has one good entry and one that cannot be written, a string under a float
    // key.
    auto const half = [&](int value) { return mapOf({{good, makeValue(value)}, {bad, makeValue(ZKString("x"))}}); };
    MapPtr const map = mapOf({{inner, makeValue(half(3))},
                              {list, makeValue(vectorOf({{kPropertyType_propertymap, makeValue(half(5))},
                                                         {kPropertyType_propertymap, makeValue(half(7))}}))}});
    Bytes const file = save(map);
    // One report for each of the three maps: the inner one and the two in the list.
    EXPECT_EQ(std::count(mErrors.reports.begin(), mErrors.reports.end(),
                         "The value of 'Bad' cannot be written in the binary form and is left out."),
              3);

    MapPtr const loaded = load(file);
    ASSERT_TRUE(loaded);
    MapPtr const innerLoaded = loaded->getPropertyMap(inner);
    ASSERT_TRUE(innerLoaded);
    EXPECT_EQ(innerLoaded->size(), 1u);
    EXPECT_EQ(innerLoaded->getInt(good), 3);
    VectorPtr const listLoaded = loaded->getPropertyVector(list, nullptr);
    ASSERT_TRUE(listLoaded);
    ASSERT_EQ(listLoaded->size(), 2u);
    // The elements must come back in their order, 5 then 7, each with its good entry only. The
    // count stored in each nested map has to be corrected just like the outer one.
    for (unsigned long index = 0; index < 2; ++index)
    {
        MapPtr const element = listLoaded->at(index)->get<MapPtr>();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->getInt(good), index == 0 ? 5 : 7);
        EXPECT_EQ(element->size(), 1u);
    }
}

// A full storage: the file takes fewer bytes than the saver writes.
TEST_F(ZKPropertyMapBinaryTest, AFileThatTakesTooFewBytesFailsTheSaveWithAReport)
{
    ZKPropertyKey const name = declare("Name", kPropertyType_string);
    ZKPropertyKey const numbers = declare("Numbers", kPropertyType_IntList);
    MapPtr const map = mapOf({{name, makeValue(ZKString("Meadow"))}, {numbers, makeValue(IntList{1, 2, 3})}});
    bool complete = false;
    // The size of a complete save sets the limit, so the loop tries each amount of room that is
    // too small, from none at all to one byte short.
    std::size_t const size = save(map, &complete).size();
    ASSERT_TRUE(complete);
    for (std::size_t room = 0; room < size; ++room)
    {
        mErrors.reports.clear();
        Bytes block(room);
        ZKAInMemoryByteStream file(block.data(), static_cast<unsigned int>(room));
        EXPECT_FALSE(mCodec.saver.saveMap(map, file)) << room << " bytes of room";
        // The whole list is compared, so this must be the only report. A full file must not be
        // blamed on an entry, as an unwritable value would be.
        EXPECT_EQ(mErrors.reports,
                  std::vector<std::string>{"The property map could not be written whole to its file."})
            << room << " bytes of room";
    }
}

TEST_F(ZKPropertyMapBinaryTest, ContainersHoldingNothingAreWrittenEmpty)
{
    ZKPropertyKey const map = declare("NoMap", kPropertyType_propertymap);
    ZKPropertyKey const vector = declare("NoVector", kPropertyType_propertyvector);
    bool complete = false;
    // The values are null pointers of the container types. They are written with a count of zero
    // and come back as empty containers, so a null does not survive a round trip as null.
    MapPtr const loaded =
        load(save(mapOf({{map, makeValue(MapPtr())}, {vector, makeValue(VectorPtr())}}), &complete));
    EXPECT_TRUE(complete);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->getPropertyMap(map)->empty());
    EXPECT_EQ(loaded->getPropertyVector(vector)->size(), 0u);
}

TEST_F(ZKPropertyMapBinaryTest, NestedMapsAreNamedByTheInvalidName)
{
    ZKPropertyKey const inner = declare("Inner", kPropertyType_propertymap);
    MapPtr const loaded = load(save(mapOf({{inner, makeValue(newMap())}})));
    ASSERT_TRUE(loaded);
    // The file stores no names, and the one given to the loader goes to the outermost map alone.
    EXPECT_TRUE(loaded->getPropertyMap(inner)->getResourceName() == ZKUResourceName::sInvalidResourceName);
}

TEST_F(ZKPropertyMapBinaryTest, TheLaterOfTwoEntriesWithOneKeyStays)
{
    ZKPropertyKey const twice = declare("Twice", kPropertyType_int);
    // Written by hand because a map keeps one entry for a key and could not produce this file. The
    // count says 2, but the loaded map has size 1 and holds the second value.
    Bytes const file = cat({kMagic, u32(2), str("Twice"), u32(1), str("Twice"), u32(2)});
    MapPtr const loaded = load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 1u);
    EXPECT_EQ(loaded->getInt(twice), 2);
}

TEST_F(ZKPropertyMapBinaryTest, RecognisesTheMagicAndLeavesThePositionAlone)
{
    struct Case
    {
        char const* name;
        Bytes bytes;
        bool binary;
    } const cases[] = {
        {"the magic alone", kMagic, true},
        {"a whole file", cat({kMagic, u32(0)}), true},
        {"seven bytes", Bytes(kMagic.begin(), kMagic.end() - 1), false},
        {"last byte differs", {'Z', 'K', 'B', 'I', 'N', 'A', 'R', 'X'}, false},
        {"first byte differs", {'z', 'K', 'B', 'I', 'N', 'A', 'R', 'Y'}, false},
        {"XML", {'<', '?', 'x', 'm', 'l', ' ', 'v', 'e', 'r'}, false},
    };
    for (Case const& c : cases)
    {
        // Two bytes in front put the start at position 2, so a check that looked at the start of
        // the file, or went back to it, would show.
        Bytes const content = cat({{0xAA, 0xBB}, c.bytes});
        ByteFile file(content);
        file.stream().seek(2, IZKUSynchronousFile::kSeekStart);
        EXPECT_EQ(mCodec.loader.canLoadFile(file.stream()), c.binary) << c.name;
        EXPECT_EQ(file.stream().tell(), 2u) << c.name;
        // Loading another form gives null without a report, so a caller can try a different loader
        // on the same file.
        if (!c.binary)
        {
            EXPECT_EQ(mCodec.loader.loadMap(file.stream(), ZKUResourceName(u"x"), kAllocBucketGeneral),
                      nullptr)
                << c.name;
        }
    }
    EXPECT_TRUE(mErrors.reports.empty()) << "a file of another form is not an error";
}

TEST_F(ZKPropertyMapBinaryTest, ReadsAMapFromTheMiddleOfASaveBlock)
{
    ZKPropertyKey const value = declare("Value", kPropertyType_int);
    // Three bytes before the map and one after it stand for other data in the same file. The
    // loader must start at the current position and not at the start.
    Bytes const content = cat({{0x01, 0x02, 0x03}, save(mapOf({{value, makeValue(42)}})), {0xEE}});
    ByteFile file(content);
    file.stream().seek(3, IZKUSynchronousFile::kSeekStart);
    ZKAStreamReader reader(file.stream());
    MapPtr const loaded(mCodec.loader.loadMap(reader, ZKUResourceName(u"block"), kAllocBucketGeneral));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getInt(value), 42);
    // The position must end just behind the map, at the one trailing byte, even if the loader read
    // ahead. Whoever reads the next part of the file depends on this.
    EXPECT_EQ(file.stream().tell(), content.size() - 1);
}

// A stream reader inside a block that ends at a given distance from the file's position.
class BlockReader : public ZKAStreamReader
{
public:
    // The end is fixed from the position at this moment, so the file must be moved to the start of
    // the block before the reader is made. The file is held by reference and must outlive the
    // reader.
    BlockReader(IZKUSynchronousFile& file, unsigned int length)
        : ZKAStreamReader(file), mFile(file), mEnd(file.tell() + length)
    {
    }
    unsigned int getRemainingDataSize() const override
    {
        // The test before the subtraction keeps the unsigned result from wrapping: with the end at
        // 100 and the position at 103 the answer is 0, not 4,294,967,293. This class reports the
        // limit, and the loader has to respect it.
        return mFile.tell() < mEnd ? mEnd - mFile.tell() : 0;
    }

private:
    IZKUSynchronousFile const& mFile;
    unsigned int mEnd;
};

// Many entries and values longer than the reader takes ahead at once: strings, raw bytes and wide
// strings of several kilobytes.
class ZKPropertyMapBinaryLargeTest : public ZKPropertyMapBinaryTest
{
protected:
    ZKPropertyMapBinaryLargeTest()
    {
        std::string story(9000, ' ');
        std::u16string title(3000, u' ');
        Bytes pixels(5000);
        // The loop runs over the 5,000 pixels and wraps where a text is shorter. The story keeps
        // spaces after its first 5,000 letters. The title's first 2,000 characters are written
        // twice and keep the later value, so its first one is 0x4E00 + 3000. No character is zero,
        // which would end the text early when it is passed as a C string.
        for (std::size_t i = 0; i < pixels.size(); ++i)
        {
            story[i % story.size()] = static_cast<char>('a' + i % 26);
            title[i % title.size()] = static_cast<char16_t>(0x4E00 + i);
            pixels[i] = static_cast<unsigned char>(i * 7);
        }
        MapPtr const map = newMap();
        // The keys give small entries of 14 to 17 bytes: Count0 takes 4 + 6 + 4 = 14. Together
        // with the three long values the file comes to 44,442 bytes.
        for (int i = 0; i < 1500; ++i)
        {
            map->addProperty(declare(("Count" + std::to_string(i)).c_str(), kPropertyType_int), makeValue(i));
        }
        map->addProperty(declare("Story", kPropertyType_string), makeValue(ZKString(story.c_str())));
        map->addProperty(declare("Title", kPropertyType_unicodestring),
                         makeValue(ZKUnicodeString(title.c_str())));
        map->addProperty(
            declare("Pixels", kPropertyType_eTextureStream),
            makeValue(ZKURefCountedPtr<ZKRawPropertyValue>(new (kAllocBucketGeneral) ZKRawPropertyValue(
                pixels.data(), static_cast<unsigned long>(pixels.size()), kAllocBucketGeneral))));
        bool complete = false;
        file = save(map, &complete);
        EXPECT_TRUE(complete);
    }

    bool reportedDamage() const
    {
        return std::find(mErrors.reports.begin(), mErrors.reports.end(),
                         "Binary property map is damaged or cut short; nothing of it is loaded.") !=
               mErrors.reports.end();
    }

    // The complete file, saved in the constructor so that each test starts from it.
    Bytes file;
};

TEST_F(ZKPropertyMapBinaryLargeTest, ReadsBackWholeFromABlockAndStopsAtItsEnd)
{
    Bytes const content = cat({{0x01, 0x02, 0x03}, file, {0xEE, 0xEE}});
    // Both passes use the same loader, so whatever it keeps from the first load must not change
    // the second result.
    for (int pass = 0; pass < 2; ++pass)
    {
        ByteFile block(content);
        block.stream().seek(3, IZKUSynchronousFile::kSeekStart);
        BlockReader reader(block.stream(), static_cast<unsigned int>(file.size()));
        MapPtr const loaded(mCodec.loader.loadMap(reader, ZKUResourceName(u"block"), kAllocBucketGeneral));
        ASSERT_TRUE(loaded) << "pass " << pass;
        // 1,500 numbers and the three long values.
        EXPECT_EQ(loaded->size(), 1503u);
        EXPECT_EQ(save(loaded), file) << "pass " << pass;
        // The position must be the block's end, 3 + the file's size. The two bytes behind it
        // belong to someone else.
        EXPECT_EQ(block.stream().tell(), 3 + file.size()) << "pass " << pass;
    }

    ByteFile block(content);
    block.stream().seek(3, IZKUSynchronousFile::kSeekStart);
    // The missing byte is still there in the underlying file. The load fails only if the loader
    // obeys the block's limit instead of reading until the file ends.
    BlockReader shortBlock(block.stream(), static_cast<unsigned int>(file.size() - 1));
    EXPECT_EQ(mCodec.loader.loadMap(shortBlock, ZKUResourceName(u"block"), kAllocBucketGeneral), nullptr)
        << "the last byte lies past the block";
    EXPECT_TRUE(reportedDamage());
}

TEST_F(ZKPropertyMapBinaryLargeTest, ACutAnywhereGivesNoMap)
{
    std::size_t const size = file.size();
    // 12 bytes are the header alone, with a count of 1,503 and no entry behind it. The cuts at
    // 4095 to 4097 lie on both sides of a 4 KB boundary, and the fractions fall among the later
    // entries and the long values.
    for (std::size_t const cut : {std::size_t{12}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
                                  size / 3, size / 2, size * 2 / 3, size * 5 / 6, size - 1})
    {
        mErrors.reports.clear();
        EXPECT_FALSE(load(Bytes(file.begin(), file.begin() + static_cast<long>(cut)))) << "cut at " << cut;
        EXPECT_TRUE(reportedDamage()) << "cut at " << cut;
    }
}

// Keys that a load does not know are asked for again: a key declared after a load that failed on
// it is read by the next load.
TEST_F(ZKPropertyMapBinaryTest, AKeyDeclaredAfterALoadIsReadByTheNext)
{
    // Written by hand, since the saver would leave out a key that is not declared yet.
    Bytes const late = cat({kMagic, u32(1), str("LateKey"), u32(5)});
    EXPECT_FALSE(load(late));
    ZKPropertyKey const key = declare("LateKey", kPropertyType_int);
    MapPtr const loaded = load(late);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getInt(key), 5);
}

TEST(ZKUValueMapperTest, TheFirstRegistrationOfAKeyWins)
{
    // The constructor's argument is the answer for keys that were not registered.
    ZKUValueMapper<int, int> values(-1);
    values.registerMapping(1, 10);
    values.registerMapping(1, 11);
    EXPECT_EQ(values.getValue(1), 10);
    EXPECT_EQ(values.getValue(2), -1);

    // Counts its living objects through a reference to the test's variable, so both early deletion
    // and a leak show in the number.
    struct Counted
    {
        explicit Counted(int& alive) : mAlive(alive) { ++mAlive; }
        ~Counted() { --mAlive; }
        int& mAlive;
    };
    int alive = 0;
    {
        // The inner scope ends the table's life before the last check. The table owns what it is
        // given: a refused object is deleted at once, so one of the two remains, and the kept one
        // goes with the table.
        ZKUValueToPointerMapper<int, Counted> objects;
        auto* const first = new Counted(alive);
        objects.registerMapping(1, first);
        objects.registerMapping(1, new Counted(alive));
        EXPECT_EQ(objects.getValue(1), first);
        EXPECT_EQ(objects.getValue(2), nullptr);
        EXPECT_EQ(alive, 1) << "the refused object is not kept alive";
    }
    EXPECT_EQ(alive, 0);
}
} // namespace
