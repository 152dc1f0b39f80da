/*
 * Checks a visitor that decides whether everything in one property container is matched in a map.
 * The container under test is visited, each property is compared with the map given to the
 * comparer, and didMapsMatch gives the verdict afterwards. The tests cover plain values, maps
 * nested in maps, and vectors, whose elements may match in any order. Fixture helpers build the
 * maps and vectors from short lists.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyVector.h"
#include "property/value/ZKUPropertyMapCompareVisitor.h"

#include <initializer_list>

namespace
{
using MapPtr = ZKURefCountedPtr<IZKPropertyMap>;
using VectorPtr = ZKURefCountedPtr<IZKPropertyVector>;

ZKPropertyKey compareKey(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

class ZKUPropertyMapCompareVisitorTest : public PropertyMapTest
{
protected:
    MapPtr mapOf(std::initializer_list<std::pair<char const*, int>> entries) const
    {
        MapPtr map = newMap();
        for (auto const& [name, number] : entries)
        {
            map->setProperty(compareKey(name), number, kAllocBucketGeneral);
        }
        return map;
    }
    static VectorPtr vectorOf(std::initializer_list<int> numbers)
    {
        VectorPtr vector(new (kAllocBucketGeneral) ZKPropertyVector);
        for (int const number : numbers)
        {
            vector->addProperty(kPropertyType_int, makeValue(number));
        }
        return vector;
    }
    static VectorPtr vectorOfMaps(std::initializer_list<MapPtr> maps)
    {
        VectorPtr vector(new (kAllocBucketGeneral) ZKPropertyVector);
        for (MapPtr const& map : maps)
        {
            vector->addProperty(kPropertyType_propertymap, makeValue(map));
        }
        return vector;
    }

    // The test is one-way: entries found only in other do not count against a match, so swapping
    // the arguments can change the answer. The verdict is read only after the visit, since the
    // visit is what feeds the comparer.
    static bool includedIn(IZKVisitablePropertyContainer const& visited, IZKPropertyMap const& other)
    {
        ZKUPropertyMapCompareVisitor comparer(other);
        visited.acceptPropertyVisitor(comparer);
        return comparer.didMapsMatch();
    }
    // Vector rules apply to what is reached through a vector: a's vector is visited as the element
    // of an outer vector, and compared with b's vector under the element key.
    bool vectorIncludedIn(VectorPtr const& a, VectorPtr const& b) const
    {
        ZKPropertyVector outer;
        outer.addProperty(kPropertyType_propertyvector, makeValue(a));
        MapPtr const other = newMap();
        other->addProperty(compareKey(""), makeValue(b));
        return includedIn(outer, *other);
    }
};

TEST_F(ZKUPropertyMapCompareVisitorTest, AMapMatchesAnotherThatHoldsAllOfIt)
{
    MapPtr const small = mapOf({{"X", 1}});
    MapPtr const large = mapOf({{"X", 1}, {"Y", 2}});
    MapPtr const different = mapOf({{"X", 3}, {"Y", 2}});

    EXPECT_TRUE(includedIn(*small, *large));
    EXPECT_FALSE(includedIn(*large, *small)) << "Y is missing";
    EXPECT_FALSE(includedIn(*small, *different));
    // An empty map gives the comparer nothing to reject, so it is included in any map.
    EXPECT_TRUE(includedIn(*newMap(), *small));
}

TEST_F(ZKUPropertyMapCompareVisitorTest, NestedContainersOfMapsCompareByIdentity)
{
    // One map object is put into both a and sameObject, while sameContent gets a separate map with
    // the same X = 1. Only the object's identity differs between the two expectations.
    MapPtr const shared = mapOf({{"X", 1}});
    MapPtr const a = newMap();
    a->addProperty(compareKey("Nested"), makeValue(shared));
    MapPtr const sameObject = newMap();
    sameObject->addProperty(compareKey("Nested"), makeValue(shared));
    MapPtr const sameContent = newMap();
    sameContent->addProperty(compareKey("Nested"), makeValue(mapOf({{"X", 1}})));

    EXPECT_TRUE(includedIn(*a, *sameObject));
    EXPECT_FALSE(includedIn(*a, *sameContent)) << "maps report Unknown, so their values compare as values";
}

TEST_F(ZKUPropertyMapCompareVisitorTest, VectorsMatchWhenEveryElementHasAMatchInAnyOrder)
{
    struct Case
    {
        std::initializer_list<int> a;
        std::initializer_list<int> b;
        bool match;
    };
    // Each element looks for a match on its own, without using it up, so {1, 1} is included in
    // {1}. In {1, 4} against {2, 1, 3} the 4 finds nothing, and that alone fails the whole vector.
    for (Case const& c : {Case{{1, 2}, {2, 1, 3}, true}, Case{{1, 1}, {1}, true}, Case{{}, {}, true},
                          Case{{1, 4}, {2, 1, 3}, false}, Case{{1}, {}, false}})
    {
        EXPECT_EQ(vectorIncludedIn(vectorOf(c.a), vectorOf(c.b)), c.match)
            << c.a.size() << " elements against " << c.b.size();
    }
}

TEST_F(ZKUPropertyMapCompareVisitorTest, MapsInsideVectorsCompareByContent)
{
    MapPtr const small = mapOf({{"X", 1}});
    MapPtr const large = mapOf({{"X", 1}, {"Y", 2}});

    // The right-hand map is built afresh, so a match here cannot come from both sides sharing one
    // object.
    EXPECT_TRUE(vectorIncludedIn(vectorOfMaps({small}), vectorOfMaps({mapOf({{"X", 1}, {"Y", 2}})})));
    EXPECT_FALSE(vectorIncludedIn(vectorOfMaps({large}), vectorOfMaps({small})));

    // The int 7 comes before the map, so the comparer has to go past an element of another type to
    // reach the match. With 7 alone, as in the last check, no map is left to match.
    VectorPtr const mixed = vectorOf({7});
    mixed->addProperty(kPropertyType_propertymap, makeValue(large));
    EXPECT_TRUE(vectorIncludedIn(vectorOfMaps({small}), mixed)) << "elements of other kinds are passed over";
    EXPECT_FALSE(vectorIncludedIn(vectorOfMaps({small}), vectorOf({7})));
}
} // namespace
