/*
 * Checks the property vector, the property pair and the way a map hands both of them out. Values
 * from makeValue pass into the ownership of the container they are added to, and the tests keep
 * plain pointers only to recognise them later. Elements carry a type next to their value, and an
 * element of the XML reference type can also have a file name, which is looked up by type and
 * value address and not by position. Slot counts and reference counts show that the containers
 * release what they hold.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"

#include <cstdint>
#include <vector>

namespace
{
ZKPropertyKey vectorKey(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

using VectorPtr = ZKURefCountedPtr<IZKPropertyVector>;
using PairPtr = ZKURefCountedPtr<IZKPropertyPair>;

// Keeps the address of the value and no copy, so a test can check that the very element was
// passed. It must not be used after the vector is gone.
struct Visit
{
    ZKPropertyKey key;
    ZKPropertyType type;
    ZKPropertyValue const* value;
};

struct RecordingVectorVisitor : IZKPropertyVisitor
{
    void handleProperty(ZKPropertyKey const& k, ZKPropertyType type, ZKPropertyValue const& value) override
    {
        visits.push_back({k, type, &value});
    }
    std::vector<Visit> visits;
};

class ZKPropertyVectorTest : public PropertyMapTest
{
protected:
    // The new object goes straight into a counted pointer, so a test never has to delete it.
    VectorPtr newVector() const { return VectorPtr(new (kAllocBucketGeneral) ZKPropertyVector); }
};

TEST_F(ZKPropertyVectorTest, VisitReportsElementsInOrderWithTheirTypesUnderTheEmptyTextKey)
{
    VectorPtr const vector = newVector();
    ZKPropertyValue* const number = makeValue(7);
    ZKPropertyValue* const map = makeValue(newMap());
    // Holds a map just like the element before it. The two differ only in the type given to
    // addProperty, so the visit has to report that stored type and cannot derive it from the
    // payload.
    ZKPropertyValue* const reference = makeValue(newMap());
    vector->addProperty(kPropertyType_int, number);
    vector->addProperty(kPropertyType_propertymap, map);
    vector->addProperty(kPropertyType_XMLRef, reference);

    RecordingVectorVisitor visitor;
    vector->acceptPropertyVisitor(visitor);

    ASSERT_EQ(visitor.visits.size(), 3u);
    ZKPropertyType const types[] = {kPropertyType_int, kPropertyType_propertymap, kPropertyType_XMLRef};
    ZKPropertyValue const* const values[] = {number, map, reference};
    for (unsigned long i = 0; i < 3; ++i)
    {
        EXPECT_EQ(visitor.visits[i].type, types[i]);
        EXPECT_EQ(visitor.visits[i].value, values[i]);
        // Elements have no name, so each is reported under the key of the empty text. That is a
        // real key and differs from the null key.
        EXPECT_EQ(visitor.visits[i].key, vectorKey(""));
        EXPECT_NE(visitor.visits[i].key, ZKPropertyKey::getNullPropertyKey());
    }
}

TEST_F(ZKPropertyVectorTest, PositionsFollowInsertionsAndRemovals)
{
    VectorPtr const vector = newVector();
    vector->addProperty(kPropertyType_int, makeValue(1));
    vector->addProperty(kPropertyType_int, makeValue(3));
    // The content goes from 1, 3 to 1, 2, 3, then to 0, 1, 2, 3 after the insertion at the front.
    // Removing position 2 takes out the 2 and leaves 0, 1, 3.
    vector->insertProperty(1, kPropertyType_int, makeValue(2));
    vector->insertProperty(0, kPropertyType_int, makeValue(0));
    vector->removeProperty(2);

    ASSERT_EQ(vector->size(), 3u);
    EXPECT_EQ(vector->end() - vector->begin(), 3);
    int const expected[] = {0, 1, 3};
    for (unsigned long i = 0; i < 3; ++i)
    {
        EXPECT_EQ(vector->at(i)->get<int>(), expected[i]);
        EXPECT_EQ((*vector)[i], vector->getTypeValuePair(i)->value);
    }
}

TEST_F(ZKPropertyVectorTest, CopyingAVectorIntoItselfCopiesTheElementsOfTheStart)
{
    VectorPtr const vector = newVector();
    vector->addProperty(kPropertyType_int, makeValue(1));
    vector->addProperty(kPropertyType_string, makeValue(ZKString("two")));

    // The copier writes into the same vector that is being visited. The visit has to stop after
    // the two elements present at its start; if it followed the growing end, it would copy its own
    // copies without end.
    ZKPropertyCopierVisitorShallow copier(*vector);
    vector->acceptPropertyVisitor(copier);

    ASSERT_EQ(vector->size(), 4u);
    EXPECT_EQ(vector->at(2)->get<int>(), 1);
    EXPECT_EQ(vector->getTypeValuePair(3)->type, kPropertyType_string);
    EXPECT_EQ(vector->at(3)->get<ZKString>(), ZKString("two"));
}

TEST_F(ZKPropertyVectorTest, CollectionInsertAppendsEvenAnEqualElementAndKeepsTheCallersPointer)
{
    VectorPtr const vector = newVector();
    ZKPropertyValue* first = makeValue(5);
    ZKPropertyValue* second = makeValue(5);
    ZKPropertyValue* const offered = second;
    // Called through the common interface, where a key must be given. The vector has no use for
    // it, so two inserts under one key give two elements.
    IZKPropertyCollection& collection = *vector;
    collection.insert(vectorKey("Ignored"), kPropertyType_int, first);
    collection.insert(vectorKey("Ignored"), kPropertyType_UnsignedInt, second);

    ASSERT_EQ(vector->size(), 2u);
    // The pointer is passed by reference and a map may redirect it to a stored value. A vector
    // takes the offered value itself, so the pointer stays as it was.
    EXPECT_EQ(second, offered);
    EXPECT_EQ(vector->getTypeValuePair(1)->type, kPropertyType_UnsignedInt);
    EXPECT_EQ(vector->at(1), offered);
}

TEST_F(ZKPropertyVectorTest, FileNamesBelongToXMLReferenceElementsWhereverTheyMove)
{
    ZKPropertyVector vector;
    ZKPropertyValue* const reference = makeValue(newMap());
    vector.addProperty(kPropertyType_int, makeValue(1));
    vector.addPropertyWithXMLFilename(3, kPropertyType_XMLRef, reference, u"Config/First.xml");
    // The name given here is dropped, as the element is not of the XML reference type.
    vector.addPropertyWithXMLFilename(3, kPropertyType_propertymap, makeValue(newMap()),
                                      u"Config/Ignored.xml");
    vector.insertPropertyWithXMLFilename(0, kPropertyType_XMLRef, makeValue(newMap()), u"Config/Front.xml");

    // Position 1 is the int, since the insertion at the front moved it there. The element with
    // First.xml thereby goes from position 2 to 1 and must keep its name.
    vector.removeProperty(1);
    EXPECT_EQ(vector.getXMLReference(*vector.getTypeValuePair(0)), ZKUnicodeString(u"Config/Front.xml"));
    EXPECT_EQ(vector.getXMLReference(*vector.getTypeValuePair(1)), ZKUnicodeString(u"Config/First.xml"));
    // Addresses are compared: a lookup without a result returns the shared empty string itself and
    // no copy of it.
    EXPECT_EQ(&vector.getXMLReference(*vector.getTypeValuePair(2)), &ZKUnicodeString::kEmpty)
        << "only XMLRef elements get a file";
    EXPECT_EQ(&vector.getXMLReference({kPropertyType_propertymap, reference}), &ZKUnicodeString::kEmpty)
        << "the type is part of the element's identity";

    vector.addXMLReference({kPropertyType_XMLRef, reference}, u"Config/Second.xml");
    EXPECT_EQ(vector.getXMLReference({kPropertyType_XMLRef, reference}),
              ZKUnicodeString(u"Config/Second.xml"));
    // One removal is enough after two names were recorded for this element. If the second had been
    // added beside the first, First.xml would show up again here.
    vector.removeXMLReference({kPropertyType_XMLRef, reference});
    EXPECT_EQ(&vector.getXMLReference({kPropertyType_XMLRef, reference}), &ZKUnicodeString::kEmpty)
        << "a second record for the same element replaces the first";
}

TEST_F(ZKPropertyVectorTest, ARemovedElementTakesItsFileAlong)
{
    ZKPropertyVector vector;
    ZKPropertyValue* const removed = makeValue(newMap());
    vector.addPropertyWithXMLFilename(1, kPropertyType_XMLRef, removed, u"Config/Gone.xml");
    // The address is kept as a number, because the value behind the pointer is destroyed by the
    // removal.
    auto const removedAddress = reinterpret_cast<std::uintptr_t>(removed);
    vector.removeProperty(0);

    ZKPropertyValue* const next = makeValue(newMap());
    // The test depends on the new value lying at the old address. Only then could a record left
    // behind for the removed element be found for the new one, so the test stops if the addresses
    // differ.
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(next), removedAddress)
        << "the pool hands the freed slot out next";
    vector.addProperty(kPropertyType_XMLRef, next);
    EXPECT_EQ(&vector.getXMLReference({kPropertyType_XMLRef, next}), &ZKUnicodeString::kEmpty);
}

TEST_F(ZKPropertyVectorTest, ContainersDestroyTheValuesTheyOwn)
{
    ZKURefCountedPtr<IZKPropertyMap> const shared = newMap();
    // Both counts are taken outside the block, so the vector and the pair are destroyed before the
    // counts are compared.
    unsigned int const wordSlots = freeSlots<ZKPropertyValue::kPoolWord>();
    unsigned int const stringSlots = freeSlots<ZKPropertyValue::kPoolString>();
    {
        VectorPtr const vector = newVector();
        vector->addProperty(kPropertyType_int, makeValue(1));
        vector->addProperty(kPropertyType_string, makeValue(ZKString("text")));
        vector->addProperty(kPropertyType_propertymap, makeValue(shared));
        PairPtr const pair(new (kAllocBucketGeneral) ZKPropertyPair(
            kPropertyType_string, makeValue(ZKString("key")), kPropertyType_propertymap, makeValue(shared)));
        EXPECT_EQ(pair->first()->get<ZKString>(), ZKString("key"));
        EXPECT_EQ(pair->second(), pair->getValueTypeValuePair().value);
        EXPECT_EQ(pair->getKeyTypeValuePair().type, kPropertyType_string);
        // One reference for the local pointer, one for the vector element and one for the second
        // value of the pair. The two containers share the map and do not copy it.
        EXPECT_EQ(shared->getRefCount(), 3);
    }
    EXPECT_EQ(freeSlots<ZKPropertyValue::kPoolWord>(), wordSlots);
    EXPECT_EQ(freeSlots<ZKPropertyValue::kPoolString>(), stringSlots);
    EXPECT_EQ(shared->getRefCount(), 1);
}

TEST_F(ZKPropertyVectorTest, MapsGivePairsAndVectorsAsNewReferencesOrTheDefault)
{
    auto const map = newMap();
    VectorPtr const vector = newVector();
    PairPtr const pair(new (kAllocBucketGeneral)
                           ZKPropertyPair(kPropertyType_int, makeValue(1), kPropertyType_int, makeValue(2)));
    map->addProperty(vectorKey("List"), makeValue(vector));
    map->addProperty(vectorKey("Pair"), makeValue(pair));
    // The reads go through a const map, so the getters must work without write access and still
    // give out counted pointers.
    IZKPropertyMap const& reader = *map;

    EXPECT_EQ(reader.getPropertyVector(vectorKey("List")), vector);
    EXPECT_EQ(reader.getPropertyPair(vectorKey("Pair")), pair);
    {
        PairPtr const held = reader.getPropertyPair(vectorKey("Pair"), nullptr);
        EXPECT_EQ(held, pair);
        // The local pointer, the value in the map and the held result make three. The result is a
        // reference of its own, which ends with this block.
        EXPECT_EQ(pair->getRefCount(), 3);
    }
    VectorPtr const fallbackVector = newVector();
    EXPECT_EQ(reader.getPropertyVector(vectorKey("Missing"), fallbackVector), fallbackVector);
    EXPECT_EQ(reader.getPropertyPair(vectorKey("Missing"), pair), pair);
    EXPECT_FALSE(reader.getPropertyVector(vectorKey("Missing")));
    EXPECT_FALSE(reader.getPropertyPair(vectorKey("Missing")));

    EXPECT_EQ(static_cast<PairPtr>(reader[vectorKey("Pair")]), pair);
    // The value is present but holds a vector. Converting it to a pair gives null, as a body of
    // the wrong type is never reinterpreted.
    EXPECT_FALSE(static_cast<PairPtr>(reader[vectorKey("List")]))
        << "a value holding no pair converts to null";
    // Back to the local pointer and the value in the map, so none of the reads or conversions
    // above kept a reference.
    EXPECT_EQ(pair->getRefCount(), 2);
}
} // namespace
