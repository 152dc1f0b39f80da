/*
 * Checks the visitors that copy property maps or collect data out of them. A source map hands its
 * entries to a visitor, which writes them to a destination or a list. Deep copiers consult a table
 * of key types to decide which nested containers get a new object, while shallow ones share them.
 * Other variants ignore chosen keys, copy only chosen keys, or leave alone what the destination
 * already holds. Reference counts and object addresses tell copying from sharing, because equal
 * contents alone would not.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyCollector.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyCopierVisitorShallowSelect.h"
#include "property/value/ZKPropertyMapByAllocBucket.h"
#include "property/value/ZKPropertyNameEnumerationVisitor.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"
#include "property/value/ZKUPropertyMapCollectorByKey.h"

#include <utility>

namespace
{
using MapPtr = ZKURefCountedPtr<IZKPropertyMap>;
using VectorPtr = ZKURefCountedPtr<IZKPropertyVector>;
using PairPtr = ZKURefCountedPtr<IZKPropertyPair>;

ZKPropertyKey key(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

// A map that falls back on another for reading, as maps with archetypes do: the writable look-up
// sees its own entries only.
class FallbackMap final : public ZKPropertyMapAccessorsWithoutMapImplementation
{
public:
    // Keeps a reference only, so the fallback map must outlive this one.
    explicit FallbackMap(IZKPropertyMap const& fallback) : mFallback(fallback) {}

    using ZKPropertyMapAccessorsWithoutMapImplementation::insert;
    using ZKPropertyMapAccessorsWithoutMapImplementation::operator[];
    // Reading looks at the own entries first and then asks the fallback. This is the one look-up
    // here that sees inherited values.
    ZKPropertyValue const& operator[](ZKPropertyKey const& k) const override
    {
        ZKPropertyValue const* const own = mOwn.find(k);
        return own != nullptr ? *own : mFallback[k];
    }
    // Removes the own entries only; the fallback is held as const and keeps its values.
    void clear() override { mOwn.clear(); }
    // Answers null for a key that only the fallback holds. A copier that asks here therefore takes
    // an inherited key as missing.
    ZKPropertyValue* find(ZKPropertyKey const& k) override { return mOwn.find(k); }
    ZKPropertyValue const* find(ZKPropertyKey const& k) const override { return mOwn.find(k); }
    // Declaring this override would hide the base class's other insert overloads, which is why the
    // using declaration above brings them back. The same goes for operator[].
    void insert(ZKPropertyKey const& k, ZKPropertyValue* value) override { mOwn.insert(k, value); }
    void erase(ZKPropertyKey const& k) override { mOwn.erase(k); }
    void addPropertyInPlace(ZKPropertyKey const& k, ZKPropertyValue*& value) override
    {
        mOwn.addPropertyInPlace(k, value);
    }
    bool empty() const override { return mOwn.empty(); }
    // Counts own entries only, so a map that inherits everything has size 0 and is empty, although
    // reads through operator[] still find values.
    unsigned long size() const override { return mOwn.size(); }
    void reserve(unsigned long count) override { mOwn.reserve(count); }
    // Visits own entries only, so copying from such a map would leave inherited values behind.
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        mOwn.acceptPropertyVisitor(visitor);
    }

private:
    ZKPropertyMap mOwn;
    IZKPropertyMap const& mFallback;
};

class ZKPropertyCopierTest : public PropertyMapTest
{
protected:
    // Registers the keys under which deep copies look for containers. Keys left out, such as
    // "Count" and "Unregistered", have no known type and are copied as plain values.
    ZKPropertyCopierTest()
    {
        mKeyTypes.emplace(key("Nested"), kPropertyType_propertymap);
        mKeyTypes.emplace(key("List"), kPropertyType_propertyvector);
        mKeyTypes.emplace(key("Pair"), kPropertyType_propertypair);
    }

    // Builds a map of integers. An entry list that names a key twice keeps the later number, as
    // setProperty replaces the value.
    MapPtr mapOf(std::initializer_list<std::pair<char const*, int>> entries) const
    {
        MapPtr map = newMap();
        for (auto const& [name, number] : entries)
        {
            map->setProperty(key(name), number, kAllocBucketGeneral);
        }
        return map;
    }
    static VectorPtr newVector() { return VectorPtr(new (kAllocBucketGeneral) ZKPropertyVector); }

    ZKPropertyKeyToTypeMap mKeyTypes;
};

TEST_F(ZKPropertyCopierTest, DeepCopyGivesDeclaredMapsVectorsAndPairsContainersOfTheirOwn)
{
    // Each nested map sits in a different kind of place: under a registered key, in a vector, in a
    // pair, and under an unregistered key. The copy treats these places differently, so each map
    // has contents of its own to be recognised by.
    MapPtr const nested = mapOf({{"A", 1}, {"B", 2}});
    MapPtr const inVector = mapOf({{"C", 3}});
    MapPtr const inPair = mapOf({{"D", 4}});
    MapPtr const unregistered = mapOf({{"E", 5}});
    VectorPtr const list = newVector();
    list->addProperty(kPropertyType_int, makeValue(6));
    // The vector stores a type beside each element, so a copier needs no entry in the key table to
    // recognise this map.
    list->addProperty(kPropertyType_propertymap, makeValue(inVector));
    PairPtr const pair(new (kAllocBucketGeneral) ZKPropertyPair(
        kPropertyType_int, makeValue(7), kPropertyType_propertymap, makeValue(inPair)));
    MapPtr const source = mapOf({{"Count", 8}});
    source->addProperty(key("Nested"), makeValue(nested));
    source->addProperty(key("List"), makeValue(list));
    source->addProperty(key("Pair"), makeValue(pair));
    source->addProperty(key("Unregistered"), makeValue(unregistered));

    MapPtr const copy = newMap();
    ZKPropertyCopierVisitorFactory(mKeyTypes).copyDeep(*copy, *source);

    // Count, Nested, List, Pair and Unregistered make five entries; the contents of nested
    // containers are not counted.
    EXPECT_EQ(copy->size(), 5u);
    EXPECT_EQ(copy->getInt(key("Count")), 8);
    MapPtr const copiedNested = copy->getPropertyMap(key("Nested"));
    ASSERT_TRUE(copiedNested);
    EXPECT_NE(copiedNested, nested);
    EXPECT_EQ(copiedNested->getRefCount(), 2) << "held by the copy's value and by this test";
    EXPECT_EQ(copiedNested->getInt(key("A")), 1);
    EXPECT_EQ(copiedNested->getInt(key("B")), 2);
    // Changes one value and adds one key in the copy. The source must keep A at 1 and its size at
    // 2, which shows that neither the values nor the table are shared.
    copiedNested->setProperty(key("A"), 10, kAllocBucketGeneral);
    copiedNested->setProperty(key("New"), 11, kAllocBucketGeneral);
    EXPECT_EQ(nested->getInt(key("A")), 1);
    EXPECT_EQ(nested->size(), 2u);

    VectorPtr const copiedList = copy->getPropertyVector(key("List"));
    ASSERT_TRUE(copiedList);
    ASSERT_NE(copiedList, list);
    ASSERT_EQ(copiedList->size(), 2u);
    EXPECT_EQ(copiedList->getTypeValuePair(0)->type, kPropertyType_int);
    EXPECT_EQ(copiedList->at(0)->get<int>(), 6);
    EXPECT_EQ(copiedList->getTypeValuePair(1)->type, kPropertyType_propertymap);
    MapPtr const copiedInVector = copiedList->at(1)->get<MapPtr>();
    EXPECT_NE(copiedInVector, inVector) << "vector elements carry their type, so nested maps are copied";
    EXPECT_EQ(copiedInVector->getInt(key("C")), 3);

    PairPtr const copiedPair = copy->getPropertyPair(key("Pair"));
    ASSERT_TRUE(copiedPair);
    EXPECT_NE(copiedPair, pair);
    // The pair's value objects are new as well, so assigning to a member of the copy leaves the
    // source pair alone.
    EXPECT_NE(copiedPair->first(), pair->first());
    EXPECT_EQ(copiedPair->first()->get<int>(), 7);
    EXPECT_EQ(copiedPair->getValueTypeValuePair().type, kPropertyType_propertymap);
    // Only the pair and its value objects are new. The map inside is the same object, so a change
    // made through either pair shows in both.
    EXPECT_EQ(copiedPair->second()->get<MapPtr>(), inPair) << "pair members are copied as values";

    EXPECT_EQ(copy->getPropertyMap(key("Unregistered")), unregistered)
        << "a map under a key of unknown type is shared";
}

TEST_F(ZKPropertyCopierTest, ShallowCopySharesNestedContainersButNotValues)
{
    MapPtr const nested = mapOf({{"A", 1}});
    MapPtr const source = mapOf({{"Count", 2}});
    source->addProperty(key("Nested"), makeValue(nested));

    MapPtr const copy = newMap();
    // A shallow copier is built without the key types, since it treats every value alike.
    ZKPropertyCopierVisitorShallow copier(*copy);
    source->acceptPropertyVisitor(copier);

    EXPECT_EQ(copy->getPropertyMap(key("Nested")), nested);
    EXPECT_EQ(copy->getInt(key("Count")), 2);
    // The map pointer inside a value is shared, but the value object holding it belongs to the
    // copy. Setting "Count" in one map does not change the other.
    EXPECT_NE(&(*copy)[key("Count")], &(*source)[key("Count")]);
}

TEST_F(ZKPropertyCopierTest, DeepCopyIntoAHeldKeyKeepsTheDestinationsValueObject)
{
    MapPtr const old = mapOf({{"Old", 1}});
    MapPtr const destination = newMap();
    destination->addProperty(key("Nested"), makeValue(old));
    // Remembers the address of the value object. Code that holds on to such a pointer depends on
    // the copy changing the object in place instead of putting a new one under the key.
    ZKPropertyValue const* const held = &(*destination)[key("Nested")];
    MapPtr const source = newMap();
    // The temporary map lives on only through the source's value, so the destination's map cannot
    // be compared with it by name here; its contents are checked instead.
    source->addProperty(key("Nested"), makeValue(mapOf({{"New", 2}})));

    ZKPropertyCopierVisitorFactory(mKeyTypes).copyDeep(*destination, *source);

    EXPECT_EQ(&(*destination)[key("Nested")], held);
    MapPtr const copied = destination->getPropertyMap(key("Nested"));
    EXPECT_NE(copied, old);
    EXPECT_EQ(copied->getInt(key("New")), 2);
    // One reference is left, the one this test holds.
    EXPECT_EQ(old->getRefCount(), 1) << "the destination let go of its old map";
}

TEST_F(ZKPropertyCopierTest, IgnoredKeysAreSkippedAtTheTopLevelOnly)
{
    MapPtr const source = mapOf({{"Count", 1}, {"Kept", 2}});
    // The nested map repeats the ignored key, so the test can tell whether the ignore list also
    // reaches into nested maps.
    source->addProperty(key("Nested"), makeValue(mapOf({{"Count", 3}})));

    MapPtr const deep = newMap();
    ZKPropertyCopierVisitorDeep deepCopier(*deep, mKeyTypes);
    // Keys to ignore must be added before the visit, because the copying happens during it.
    deepCopier.addPropertyToIgnore(key("Count"));
    source->acceptPropertyVisitor(deepCopier);
    MapPtr const shallow = newMap();
    ZKPropertyCopierVisitorShallow shallowCopier(*shallow);
    shallowCopier.addPropertyToIgnore(key("Count"));
    source->acceptPropertyVisitor(shallowCopier);

    for (MapPtr const& copy : {deep, shallow})
    {
        // Kept and Nested remain of the three source entries.
        EXPECT_EQ(copy->size(), 2u);
        EXPECT_EQ(copy->getInt(key("Kept")), 2);
        // Deep and shallow copies reach this value by different routes: the deep one copied the
        // nested map without applying the ignore list, and the shallow one shares the source's
        // map.
        EXPECT_EQ(copy->getPropertyMap(key("Nested"))->getInt(key("Count")), 3);
    }
}

TEST_F(ZKPropertyCopierTest, NoOverwriteCopiesOnlyWhatTheDestinationLacks)
{
    struct Case
    {
        // Chooses how the copier asks whether the destination holds a key: through the writable
        // look-up, which sees own entries, or through reading, which also sees inherited ones.
        bool writableLookup;
        // Whether "Inherited" ends up among the destination's own entries.
        bool inheritedCopied;
    };
    for (Case const c : {Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.writableLookup);
        // Declared before the destination that refers to it, so it is also destroyed after it.
        MapPtr const fallback = mapOf({{"Inherited", 1}});
        FallbackMap destination(*fallback);
        destination.setProperty(key("Own"), 2, kAllocBucketGeneral);
        // One key for each outcome. "Own" is held by the destination and stays 2, "New" is missing
        // and arrives as 30, "Ignored" is missing but excluded, and "Inherited" depends on the
        // look-up.
        MapPtr const source = mapOf({{"Own", 20}, {"Inherited", 10}, {"New", 30}, {"Ignored", 40}});

        ZKPropertyCopierVisitorFactory const factory(mKeyTypes);
        IZKPropertyCopierVisitor* const copier =
            factory.createPropertyCopierDeepNoOverwrite(destination, c.writableLookup);
        ASSERT_NE(copier, nullptr);
        copier->addPropertyToIgnore(key("Ignored"));
        source->acceptPropertyVisitor(*copier);
        // A copier made by the factory is given back to the factory once the visit is over; those
        // built on the stack in other tests need no such call.
        factory.destroyPropertyCopier(*copier);

        EXPECT_EQ(destination.getInt(key("Own")), 2);
        EXPECT_EQ(destination.getInt(key("New")), 30);
        // Asks the destination's own entries, since a read through operator[] would go on to the
        // fallback.
        EXPECT_EQ(destination.find(key("Ignored")), nullptr);
        EXPECT_EQ(destination.find(key("Inherited")) != nullptr, c.inheritedCopied);
    }
}

TEST_F(ZKPropertyCopierTest, SelectingCopiersCopyOnlyTheirKeys)
{
    MapPtr const nested = mapOf({{"A", 1}});
    MapPtr const source = mapOf({{"Count", 1}, {"Other", 2}});
    source->addProperty(key("Nested"), makeValue(nested));

    // "Nested" is both selected and registered as a map, so the deep copier must also give it a
    // new object. "Other" is in the source but not selected.
    ZKPropertyKeyList const keys{key("Count"), key("Nested")};
    ZKPropertyCopierVisitorFactory const factory(mKeyTypes);
    MapPtr const deep = newMap();
    IZKPropertyCopierVisitor* const deepCopier = factory.createPropertyCopierDeepSelect(*deep, keys);
    ASSERT_NE(deepCopier, nullptr);
    source->acceptPropertyVisitor(*deepCopier);
    factory.destroyPropertyCopier(*deepCopier);

    EXPECT_EQ(deep->size(), 2u);
    EXPECT_EQ(deep->getInt(key("Count")), 1);
    EXPECT_NE(deep->getPropertyMap(key("Nested")), nested);

    // The destination starts with both keys, so a copy that ignored the selection would turn
    // "Other" from 6 into 2.
    MapPtr const shallow = mapOf({{"Count", 5}, {"Other", 6}});
    ZKPropertyCopierVisitorShallowSelect shallowCopier(*shallow);
    shallowCopier.addValidPropertyKeyForCopying(key("Count"));
    // Unlike the copiers that do not overwrite, this one replaces a held value: "Count" goes from
    // 5 to 1.
    source->acceptPropertyVisitor(shallowCopier);

    EXPECT_EQ(shallow->getInt(key("Count")), 1) << "a selected key replaces the destination's value";
    EXPECT_EQ(shallow->getInt(key("Other")), 6);
    EXPECT_EQ(shallow->size(), 2u);
}

TEST_F(ZKPropertyCopierTest, AContainerKeyHoldingSomethingElseIsCopiedAsAValue)
{
    // The key table promises a map, a vector and a pair, but the values are a number, a string and
    // a null map pointer. A deep copy must check what a value really holds before it treats it as
    // the declared container.
    MapPtr const source = newMap();
    source->setProperty(key("Nested"), 3, kAllocBucketGeneral);
    source->setProperty(key("List"), ZKString("text"), kAllocBucketGeneral);
    source->setProperty(key("Pair"), MapPtr(), kAllocBucketGeneral);

    MapPtr const copy = newMap();
    ZKPropertyCopierVisitorFactory(mKeyTypes).copyDeep(*copy, *source);

    EXPECT_EQ(copy->getInt(key("Nested")), 3);
    EXPECT_EQ(copy->getString(key("List")), ZKString("text"));
    EXPECT_FALSE(copy->getPropertyMap(key("Pair")));
    // The null map reads the same as a missing key above, so the size shows that the entry for
    // "Pair" was copied too.
    EXPECT_EQ(copy->size(), 3u);
}

TEST_F(ZKPropertyCopierTest, CollectorsReadKeysStringsAndMapsOut)
{
    // The order of these two lines fixes the intern order. The values are then set in reverse, so
    // an enumeration by insertion would give second before first.
    ZKPropertyKey const first = key("EnumeratedFirst");
    ZKPropertyKey const second = key("EnumeratedSecond");
    MapPtr const map = newMap();
    map->setProperty(second, 2, kAllocBucketGeneral);
    map->setProperty(first, 1, kAllocBucketGeneral);
    ZKPropertyKeyList keys;
    ZKPropertyNameEnumerationVisitor enumerator(keys);
    map->acceptPropertyVisitor(enumerator);
    EXPECT_EQ(keys, (ZKPropertyKeyList{first, second})) << "table order, which is intern order";

    VectorPtr const names = newVector();
    names->addProperty(kPropertyType_unicodestring, makeValue(ZKUnicodeString(u"Panda")));
    names->addProperty(kPropertyType_unicodestring, makeValue(ZKUnicodeString(u"Zebra")));
    ZKPropertyCollectionVisitor<ZKUnicodeString>::List strings;
    ZKPropertyCollector(names).collectUnicodeStringVector(strings);
    // A null vector adds nothing and also leaves the list as it was, so the two strings from the
    // call before remain.
    ZKPropertyCollector(nullptr).collectUnicodeStringVector(strings);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], ZKUnicodeString(u"Panda"));
    EXPECT_EQ(strings[1], ZKUnicodeString(u"Zebra"));

    MapPtr const named = mapOf({{"Name", 1}});
    MapPtr const unnamed = mapOf({{"Other", 2}});
    MapPtr const alsoNamed = mapOf({{"Name", 3}});
    VectorPtr const descriptions = newVector();
    descriptions->addProperty(kPropertyType_propertymap, makeValue(named));
    descriptions->addProperty(kPropertyType_propertymap, makeValue(unnamed));
    descriptions->addProperty(kPropertyType_int, makeValue(4));
    descriptions->addProperty(kPropertyType_propertymap, makeValue(alsoNamed));
    // The holder has no "Name" itself. The collector has to go through the vector to reach the
    // maps inside it.
    MapPtr const holder = mapOf({{"Count", 5}});
    holder->addProperty(key("Descriptions"), makeValue(descriptions));
    ZKUPropertyMapCollectorByKey::MapList maps;
    ZKUPropertyMapCollectorByKey collector(key("Name"), maps);
    holder->acceptPropertyVisitor(collector);
    // The map without the key and the integer element are passed over, and the matches keep their
    // vector order. The pointers are compared, so these are the original maps, not copies.
    EXPECT_EQ(maps, (ZKUPropertyMapCollectorByKey::MapList{named, alsoNamed}));
}
} // namespace
