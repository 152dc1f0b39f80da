/*
 * Exercises the property map: typed reads and writes, insertion, visiting, the map factory and the
 * pool that map objects come from. A test fills a map through setProperty, or hands it values from
 * makeValue, then reads them back through the typed getters. Ownership is checked from outside, by
 * comparing reference counts, free pool slots and memory manager use with a figure taken
 * beforehand. Such a figure has to be read before the first allocation it is meant to cover. Keys
 * are built from text at the point of use, and their intern order decides the order of the
 * entries.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVectorUnit.h"
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/IZKPropertyVisitor.h"

#include <string>
#include <vector>

namespace
{
// Two calls with the same text give equal keys, so the tests build a key anew for each access
// instead of keeping it. The first call for a text also fixes its place in the intern order, which
// matters to tests that check the visiting order.
ZKPropertyKey mapKey(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

// Appends to both vectors on each call, so index i in keys and in types describes the same visit
// and the vectors show the visiting order. The key text is copied into a std::string, so the
// record does not depend on the map.
struct RecordingVisitor : IZKPropertyVisitor
{
    void handleProperty(ZKPropertyKey const& k, ZKPropertyType type, ZKPropertyValue const&) override
    {
        keys.push_back(k.getToken().getStr().c_str());
        types.push_back(type);
    }
    std::vector<std::string> keys;
    std::vector<ZKPropertyType> types;
};

class ZKPropertyMapTest : public PropertyMapTest
{
};

TEST_F(ZKPropertyMapTest, TypedReadsGiveTheStoredPayloadTheDefaultOrAZeroValue)
{
    auto const map = newMap();
    map->setProperty(mapKey("Count"), 3, kAllocBucketGeneral);
    map->setProperty(mapKey("Speed"), 1.0f, kAllocBucketGeneral);
    map->setProperty(mapKey("Name"), ZKString("Zebra"), kAllocBucketGeneral);
    map->setProperty(mapKey("Where"), ZKUVector3(1, 2, 3), kAllocBucketGeneral);

    EXPECT_EQ(map->getInt(mapKey("Count")), 3);
    // A default counts only when the read fails: the stored 3 wins over 9 here, while the missing
    // key below gives its default of 2.5.
    EXPECT_EQ(map->getInt(mapKey("Count"), 9), 3);
    EXPECT_EQ(map->getFloat(mapKey("Speed"), 2.5f), 1.0f);
    EXPECT_EQ(map->getFloat(mapKey("Missing"), 2.5f), 2.5f);
    EXPECT_STREQ(map->getString(mapKey("Name")).c_str(), "Zebra");
    EXPECT_EQ(map->getVector3(mapKey("Where")), ZKUVector3(1, 2, 3));
    EXPECT_EQ(map->getVector3(mapKey("Missing"), ZKUVector3(4, 5, 6)), ZKUVector3(4, 5, 6));

    // Reads of missing keys without a default give a zero or empty payload of the getter's type.
    EXPECT_EQ(map->getInt(mapKey("Missing")), 0);
    EXPECT_EQ(map->getUnsignedInt(mapKey("Missing")), 0u);
    EXPECT_EQ(map->getFloat(mapKey("Missing")), 0.0f);
    EXPECT_FALSE(map->getBool(mapKey("Missing")));
    EXPECT_TRUE(map->getString(mapKey("Missing")).isNull());
    EXPECT_EQ(map->getStringToken(mapKey("Missing")), ZKStringToken());
    EXPECT_TRUE(map->getUnicodeString(mapKey("Missing")).isNull());
    EXPECT_EQ(map->getUnicodeStringToken(mapKey("Missing")), ZKUnicodeStringToken());
    EXPECT_EQ(map->getVector2(mapKey("Missing")), ZKUVector2());
    EXPECT_EQ(map->getUnitVector3(mapKey("Missing")), ZKUVectorUnit());
    EXPECT_EQ(map->getPropertyKey(mapKey("Missing")), ZKPropertyKey::getNullPropertyKey());
    // A missing transform reads as the identity. The comparison goes through payloadsDiffer and
    // not through EXPECT_EQ as for the other types.
    EXPECT_FALSE(payloadsDiffer(map->getZKUTransform(mapKey("Missing")), ZKUTransform::identity()));
    EXPECT_EQ(map->getEntityHandle(mapKey("Missing")).getGUID(), 0u);
    EXPECT_FALSE(map->getPropertyMap(mapKey("Missing")));
    EXPECT_FALSE(map->getPropertyMapConst(mapKey("Missing")));

    // getProperty returns a writable reference even for a missing key. The 5 must neither create
    // the key nor stay behind in whatever the reference names, so the next read still gives 0 and
    // the map keeps its four entries.
    map->getProperty<int>(mapKey("Missing")) = 5;
    EXPECT_EQ(map->getInt(mapKey("Missing")), 0) << "a write through a miss goes nowhere";
    EXPECT_EQ(map->size(), 4u);
}

// A data file may store a key under another type than its readers ask for.
TEST_F(ZKPropertyMapTest, ReadsOfAnotherTypeGiveTheFallbackAndWordKindsReadEachOther)
{
    auto const map = newMap();
    map->setProperty(mapKey("Hearts"), 20u, kAllocBucketGeneral);
    map->setProperty(mapKey("Delta"), -2, kAllocBucketGeneral);
    map->setProperty(mapKey("Need"), ZKNeedTypeEnum::kPlay, kAllocBucketGeneral);
    map->setProperty(mapKey("Speed"), 1.5f, kAllocBucketGeneral);
    map->setProperty(mapKey("Inner"), newMap(), kAllocBucketGeneral);

    // Integer kinds of one width are the same four bytes.
    EXPECT_EQ(map->getInt(mapKey("Hearts"), 10), 20);
    EXPECT_EQ(map->getInt(mapKey("Hearts")), 20);
    // The bytes are taken as they are: -2 in 32 bits is 4294967296 - 2 = 4294967294, which is
    // 0xFFFFFFFE. The default of 7 is not used, because a signed body counts as a match for an
    // unsigned read.
    EXPECT_EQ(map->getUnsignedInt(mapKey("Delta"), 7u), 0xFFFFFFFEu);
    EXPECT_EQ(map->getInt(mapKey("Need"), 0), 2);
    // The same rule lets an int be read as an enum, even where the number is negative.
    EXPECT_EQ(map->getPropertyConst(mapKey("Delta"), ZKNeedTypeEnum::kNone),
              static_cast<ZKNeedTypeEnum::eNeedTypeEnum>(-2));
    // Both references are held while the other key is read. If converted reads shared one scratch
    // variable, the second call would overwrite the 20 seen through the first reference.
    int const& hearts = map->getInt(mapKey("Hearts"));
    unsigned int const& delta = map->getUnsignedInt(mapKey("Delta"));
    EXPECT_EQ(hearts, 20) << "each value keeps its own reading";
    EXPECT_EQ(delta, 0xFFFFFFFEu);
    int number = 0;
    EXPECT_TRUE(map->tryGetValue(mapKey("Hearts"), number));
    EXPECT_EQ(number, 20);
    // The read-only pointer accepts an enum body for int, as the getters do. The writable pointer
    // at the end of this test is stricter.
    ASSERT_NE(map->getPropertyPointerConst<int>(mapKey("Need")), nullptr);

    // Other kinds give the fallback, never a zero that looks like data.
    EXPECT_EQ(map->getInt(mapKey("Speed"), 9), 9);
    EXPECT_EQ(map->getFloat(mapKey("Hearts"), 2.5f), 2.5f);
    EXPECT_TRUE(map->getBool(mapKey("Delta"), true));
    EXPECT_STREQ(map->getString(mapKey("Hearts"), ZKString("none")).c_str(), "none");
    EXPECT_EQ(map->getVector3(mapKey("Speed"), ZKUVector3(4, 5, 6)), ZKUVector3(4, 5, 6));
    ZKURefCountedPtr<IZKPropertyMap> const fallback = newMap();
    EXPECT_EQ(map->getPropertyMap(mapKey("Speed"), fallback), fallback);
    EXPECT_EQ(map->getPropertyMapConst(mapKey("Hearts"), fallback).get(), fallback.get());
    EXPECT_FALSE(map->getPropertyVector(mapKey("Inner"), ZKURefCountedPtr<IZKPropertyVector>()));
    // A failed tryGetValue leaves the output variable alone; the -1 would show a write.
    float speed = -1.0f;
    EXPECT_FALSE(map->tryGetValue(mapKey("Hearts"), speed));
    EXPECT_EQ(speed, -1.0f);
    EXPECT_EQ(map->getPropertyPointerConst<float>(mapKey("Delta")), nullptr);
    // The body is unsigned int, so a writable int pointer is refused, although getInt reads the
    // same key without trouble. Writing needs the exact type, reading only a matching integer
    // kind.
    EXPECT_EQ(map->getPropertyPointer<int>(mapKey("Hearts")), nullptr)
        << "writes go to a payload of the type only";
}

// Setting a float over an unsigned int keeps the value object, as both bodies fit a word slot. A
// string body does not fit, so the map has to put a new value under the key. Both calls return
// true and the entry count stays at one, so callers see no difference except that a kept
// ZKPropertyValue pointer does not survive the second case.
TEST_F(ZKPropertyMapTest, SettingAnotherTypeRetypesTheStoredValueInPlace)
{
    auto const map = newMap();
    map->setProperty(mapKey("Hearts"), 20u, kAllocBucketGeneral);
    ZKPropertyValue const* const stored = &(*map)[mapKey("Hearts")];
    EXPECT_TRUE(map->setProperty(mapKey("Hearts"), 1.5f, kAllocBucketGeneral));
    EXPECT_EQ(&(*map)[mapKey("Hearts")], stored) << "the same value object";
    EXPECT_EQ(map->getFloat(mapKey("Hearts"), 0.0f), 1.5f);
    EXPECT_TRUE(map->setProperty(mapKey("Hearts"), ZKString("twenty"), kAllocBucketGeneral));
    EXPECT_STREQ(map->getString(mapKey("Hearts")).c_str(), "twenty") << "too large to re-type: replaced";
    EXPECT_EQ(map->size(), 1u);
}

TEST_F(ZKPropertyMapTest, PointerAndTryAccessorsTellAMiss)
{
    auto const map = newMap();
    map->setProperty(mapKey("Count"), 3, kAllocBucketGeneral);
    int out = -1;
    EXPECT_FALSE(map->tryGetValue(mapKey("Missing"), out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(map->tryGetValue(mapKey("Count"), out));
    EXPECT_EQ(out, 3);
    // The pointer form hands out the address of the stored payload and no copy, which the
    // comparison with getPropertyPointer shows.
    int const* stored = nullptr;
    EXPECT_TRUE(map->tryGetValueConst(mapKey("Count"), stored));
    EXPECT_EQ(stored, map->getPropertyPointer<int>(mapKey("Count")));
    EXPECT_EQ(map->getPropertyPointerConst<int>(mapKey("Missing")), nullptr);
    // The index operator does not add a missing key. It returns the null property, and that is the
    // one value which does not differ from the null property.
    EXPECT_FALSE((*map)[mapKey("Missing")].isNotEqual(ZKPropertyValue::getNullProperty()));

    // The first call finds nothing and stores 8. The second finds the key, ignores its 1 and
    // returns a reference to the same payload, so the argument is a starting value and not an
    // assignment.
    int& added = map->getPropertyWithAdd(mapKey("Added"), 8, kAllocBucketGeneral);
    EXPECT_EQ(added, 8);
    EXPECT_EQ(&map->getPropertyWithAdd(mapKey("Added"), 1, kAllocBucketGeneral), &added);
}

// setProperty writes into the value already stored, so pointers to it stay good and show the new
// number. addProperty takes over the value it is given and destroys the former one, so pointers to
// the former one must be dropped.
TEST_F(ZKPropertyMapTest, SetPropertyKeepsTheValueObjectAndAddPropertyReplacesIt)
{
    auto const map = newMap();
    map->setProperty(mapKey("Count"), 3, kAllocBucketGeneral);
    ZKPropertyValue* const before = &(*map)[mapKey("Count")];
    map->setProperty(mapKey("Count"), 4, kAllocBucketGeneral);
    EXPECT_EQ(&(*map)[mapKey("Count")], before);
    EXPECT_EQ(before->get<int>(), 4);

    auto const inner = newMap();
    map->addProperty(mapKey("Inner"), makeValue(inner));
    // One reference is the local pointer, the other is the payload in the map.
    EXPECT_EQ(inner->getRefCount(), 2);
    map->addProperty(mapKey("Inner"), makeValue(7));
    EXPECT_EQ(inner->getRefCount(), 1) << "the first value was destroyed";
    EXPECT_EQ(map->getInt(mapKey("Inner")), 7);
    EXPECT_EQ(map->size(), 2u);

    map->removeProperty(mapKey("Inner"));
    // Removing a key that is already gone does nothing: the size falls from 2 to 1 once.
    map->removeProperty(mapKey("Inner"));
    EXPECT_EQ(map->size(), 1u);
}

// The two insert overloads treat a present key in opposite ways. With a type argument the offered
// value is merged into the stored one and destroyed, and the caller's pointer is redirected.
// Without a type the pointer is put in as it is, and the old value is left to the caller.
TEST_F(ZKPropertyMapTest, CollectionInsertMergesIntoAPresentValueAndRawInsertLeavesTheOldOne)
{
    ZKPropertyMap map;
    // Not const, because this overload takes the pointer by reference and may change it.
    ZKPropertyValue* offered = makeValue(1);
    map.insert(mapKey("Count"), kPropertyType_int, offered);
    ZKPropertyValue* const stored = map.find(mapKey("Count"));
    EXPECT_EQ(offered, stored);

    // Read before the second value is made. An equal count after the insert then means that the
    // slot of the offered value was given back.
    unsigned int const freeBefore = freeSlots<ZKPropertyValue::kPoolWord>();
    offered = makeValue(2);
    map.insert(mapKey("Count"), kPropertyType_int, offered);
    EXPECT_EQ(offered, stored) << "the caller's pointer now names the stored value";
    EXPECT_EQ(stored->get<int>(), 2);
    EXPECT_EQ(freeSlots<ZKPropertyValue::kPoolWord>(), freeBefore) << "the offered value was destroyed";

    ZKPropertyValue* const replacement = makeValue(3);
    map.insert(mapKey("Count"), replacement);
    EXPECT_EQ(map.find(mapKey("Count")), replacement);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(stored->get<int>(), 2) << "the replaced value is the caller's to destroy";
    // The map no longer knows this value after the raw insert, so without this delete its slot
    // would never be returned.
    delete stored;
}

TEST_F(ZKPropertyMapTest, EntriesFollowInternOrderAndVisitorsSkipNullValues)
{
    // Interned in the order C, Z, A; added in the order A, Z, C.
    ZKPropertyKey const c = mapKey("VisitOrderC");
    // The names are used by this test alone. A name interned earlier by another test would already
    // have a fixed place and could upset the expected order.
    ZKPropertyKey const z = mapKey("VisitOrderZ");
    ZKPropertyKey const a = mapKey("VisitOrderA");
    ZKPropertyMap map;
    map.addProperty(a, makeValue(1));
    map.addProperty(z, makeValue(2));
    // A null pointer is accepted and takes an entry: the map ends with four entries, of which the
    // visitor sees three.
    map.addProperty(mapKey("VisitOrderEmpty"), nullptr);
    map.addProperty(c, makeValue(3));

    RecordingVisitor visitor;
    map.acceptPropertyVisitor(visitor);
    EXPECT_EQ(visitor.keys, (std::vector<std::string>{"VisitOrderC", "VisitOrderZ", "VisitOrderA"}));
    // These entries were added without a type, so the visit reports each of them as unknown and
    // does not work the type out from the int body.
    EXPECT_EQ(visitor.types, std::vector<ZKPropertyType>(3, kPropertyType_Unknown));
    EXPECT_EQ(map.size(), 4u);
}

TEST_F(ZKPropertyMapTest, ClearReturnsEveryValueAndKeepsTheCapacity)
{
    ZKPropertyMap map;
    // Reserved before the free slots are counted, so the counts cover the values only. The exact
    // figure of 10 is checked again after clear.
    map.reserve(10);
    unsigned int const words = freeSlots<ZKPropertyValue::kPoolWord>();
    unsigned int const strings = freeSlots<ZKPropertyValue::kPoolString>();
    map.setProperty(mapKey("A"), 1, kAllocBucketGeneral);
    map.setProperty(mapKey("B"), ZKString("text"), kAllocBucketGeneral);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.capacity(), 10u);
    EXPECT_EQ(freeSlots<ZKPropertyValue::kPoolWord>(), words);
    EXPECT_EQ(freeSlots<ZKPropertyValue::kPoolString>(), strings);
}

TEST_F(ZKPropertyMapTest, MapValuesAreSharedAndDefaultsCounted)
{
    auto const outer = newMap();
    auto const inner = newMap();
    outer->setProperty(mapKey("Inner"), inner, kAllocBucketGeneral);
    EXPECT_EQ(outer->getPropertyMap(mapKey("Inner")).get(), inner.get());
    EXPECT_EQ(outer->getPropertyMapConst(mapKey("Inner")).get(), inner.get());
    EXPECT_EQ(static_cast<ZKURefCountedPtr<IZKPropertyMap>>((*outer)[mapKey("Inner")]).get(), inner.get());

    auto const fallback = newMap();
    auto const got = outer->getPropertyMap(mapKey("Missing"), fallback);
    EXPECT_EQ(got.get(), fallback.get());
    // The fallback comes back as a counted reference of its own: one for the local pointer and one
    // for the result.
    EXPECT_EQ(fallback->getRefCount(), 2);
}

TEST_F(ZKPropertyMapTest, TheFactoryMakesFrameMapsForTheFrameBucketAndOneSharedEmptyMap)
{
    ZKPropertyMapFactory const factory;
    auto const frame = newMap(kAllocBucketFrame);
    auto const general = newMap(kAllocBucketPropertyMapEntries);
    auto const other = newMap(kAllocBucketLoading);
    // The bucket alone picks the class: the frame bucket gives a frame map, while the other two
    // buckets tried here give the ordinary one.
    EXPECT_NE(dynamic_cast<ZKFramePropertyMap*>(frame.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKPropertyMap*>(general.get()), nullptr);
    EXPECT_NE(dynamic_cast<ZKPropertyMap*>(other.get()), nullptr);
    EXPECT_EQ(general->getResourceName().getStr(), ZKUnicodeString(u"propertyMap"));
    EXPECT_EQ(general->getResourceType(), 21);
    EXPECT_EQ(general->getResourceSize(), 0u);
    ZKURefCountedPtr<IZKPropertyMap> const named(
        factory.createPropertyMap(ZKUResourceName(u"Data/zoo.xml"), kAllocBucketGeneral));
    EXPECT_EQ(named->getResourceName(), ZKUResourceName(u"Data/zoo.xml"));

    // A plain pointer, kept to compare addresses. The reference it came from ends with this
    // statement, so it is good only as long as the shared map is held elsewhere, and it must not
    // be used after clearEmptyPropertyMap.
    IZKPropertyMap* const empty = factory.getEmptyPropertyMap().get();
    EXPECT_EQ(factory.getEmptyPropertyMap().get(), empty);
    EXPECT_TRUE(empty->empty());
    ZKPropertyMapFactory::clearEmptyPropertyMap();
    // Asking again after the clear has to give a usable empty map. Its address is not compared,
    // since a new map might land where the old one was.
    auto const again = factory.getEmptyPropertyMap();
    EXPECT_TRUE(again->empty());
}

// The pool of the fixture has room for four maps. Further ones are taken from the memory manager
// and returned there, without touching the pool's own counts.
TEST_F(ZKPropertyMapTest, MapObjectsComeFromThePoolWhichFallsBackToTheMemoryManager)
{
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> maps;
    for (int i = 0; i < 4; ++i)
    {
        maps.push_back(newMap());
    }
    EXPECT_EQ(mAllocator->getNumInUse(), 4u);
    auto const before = memoryManagerUse();
    maps.push_back(newMap());
    EXPECT_NE(memoryManagerUse(), before) << "the fifth map object comes from the memory manager";
    maps.pop_back();
    EXPECT_EQ(memoryManagerUse(), before) << "and goes back there";

    IZKPropertyMap* const freed = maps[1].get();
    // The slot has to be released before the next map is made. Assigning newMap() directly would
    // build the new map while the old one still filled its slot.
    maps[1] = nullptr;
    maps[1] = newMap();
    EXPECT_EQ(maps[1].get(), freed) << "the freed slot is reused first";
    maps.clear();
    EXPECT_EQ(mAllocator->getNumInUse(), 0u);
    // The mark stays at 4 although five maps were alive at once, because the fifth was never in
    // the pool.
    EXPECT_EQ(mAllocator->getHighWaterMark(), 4u);

    // The maps were cleared above, so no pooled map outlives its allocator. Destroying the
    // allocator also resets the singleton pointer, and new maps then go straight to the memory
    // manager.
    mAllocator.reset();
    EXPECT_EQ(IZKPropertyMapAllocator::sSingleton, nullptr);
    auto const heapMap = newMap();
    EXPECT_NE(heapMap, nullptr) << "without an allocator maps come from the memory manager";
}

TEST_F(ZKPropertyMapTest, AVisitorMayChangeTheMapItVisits)
{
    struct GrowingVisitor : IZKPropertyVisitor
    {
        explicit GrowingVisitor(IZKPropertyMap& map) : map(map) {}
        void handleProperty(ZKPropertyKey const&, ZKPropertyType, ZKPropertyValue const&) override
        {
            // Limits the growth, as each added key is visited in turn and would add another
            // without end. The seed is call 1 and adds Grown1; call 20 adds Grown20, whose visit
            // is call 21 and adds nothing. That makes 1 + 20 = 21 entries.
            if (++calls <= 20)
            {
                std::string const name = "Grown" + std::to_string(calls);
                // Adds to the map in the middle of its own visit. Nothing was reserved, so the
                // visit must cope with the entries being moved to larger storage.
                map.setProperty(ZKPropertyKey(ZKStringToken(name.c_str())), calls, kAllocBucketGeneral);
            }
        }
        IZKPropertyMap& map;
        int calls = 0;
    };
    ZKPropertyMap map;
    map.setProperty(mapKey("Seed"), 0, kAllocBucketGeneral);
    GrowingVisitor visitor(map);
    map.acceptPropertyVisitor(visitor);
    EXPECT_EQ(map.size(), 21u);
    EXPECT_EQ(visitor.calls, 21) << "keys interned later sort behind, so the visit reaches them";
}
} // namespace
