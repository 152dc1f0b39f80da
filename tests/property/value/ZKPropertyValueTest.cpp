/*
 * Checks single property values: which pool each kind of payload is taken from, and how values are
 * compared, copied, assigned, re-typed and converted. A value is made with makeValue and deleted
 * by hand, and the free slots and memory manager use are then compared with the figures from
 * before. The null property stands for a missing value and is one shared object, so tests that
 * write to it also check that nothing stuck. A last test covers the raw byte payload by itself,
 * without the pools.
 */
#include "property/PropertyTestSupport.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVectorUnit.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUMessageManager.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/TestEntityMgr.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKRawPropertyValue.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using Value = ZKPropertyValue;
using FloatList = std::vector<float, ZKAllocator<float, kAllocBucketInput>>;
using CountedBytes = ZKURefCountedPtr<ZKRawPropertyValue>;

// Each call builds a new object with the same three bytes. Two calls therefore give objects that
// are equal in content but not in identity, which the comparison cases below rely on.
CountedBytes makeBytes()
{
    unsigned char const bytes[] = {1, 2, 3};
    return CountedBytes(new ZKRawPropertyValue(bytes, sizeof(bytes), kAllocBucketGeneral));
}

// An empty world.
struct NoEntities
{
    // Has to stay ahead of the manager: members are constructed in the order of declaration, and
    // the manager is given a reference to the bus.
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
};

class ZKPropertyValueTest : public PropertyValuePoolTest
{
};

// The pool is a template argument of freeSlots, so a pool known only at run time needs this
// switch. A new pool needs a case of its own, or its count would read as 0.
unsigned int freeSlotsOf(Value::ePool pool)
{
    switch (pool)
    {
    case Value::kPoolWord:
        return freeSlots<Value::kPoolWord>();
    case Value::kPoolVector2:
        return freeSlots<Value::kPoolVector2>();
    case Value::kPoolVector3:
        return freeSlots<Value::kPoolVector3>();
    case Value::kPoolSpare:
        return freeSlots<Value::kPoolSpare>();
    case Value::kPoolString:
        return freeSlots<Value::kPoolString>();
    case Value::kPoolTransform:
        return freeSlots<Value::kPoolTransform>();
    }
    return 0;
}

TEST_F(ZKPropertyValueTest, EveryKindOfPayloadTakesOneSlotOfItsPool)
{
    struct Case
    {
        char const* type;
        // A function and not a finished value, so that the allocation happens inside the loop,
        // after the counts were taken.
        std::function<Value*()> make;
        Value::ePool pool;
    } const cases[] = {
        {"int", [] { return makeValue(7); }, Value::kPoolWord},
        {"float", [] { return makeValue(1.5f); }, Value::kPoolWord},
        {"bool", [] { return makeValue(true); }, Value::kPoolWord},
        {"pointer", [] { return makeValue(static_cast<void*>(nullptr)); }, Value::kPoolWord},
        {"token", [] { return makeValue(ZKStringToken("Token")); }, Value::kPoolWord},
        {"key", [] { return makeValue(ZKPropertyKey(ZKStringToken("Key"))); }, Value::kPoolWord},
        {"resource name", [] { return makeValue(ZKUResourceName(u"Data/a.xml")); }, Value::kPoolWord},
        {"counted", [] { return makeValue(makeBytes()); }, Value::kPoolWord},
        {"vector2", [] { return makeValue(ZKUVector2(1, 2)); }, Value::kPoolVector2},
        {"vector3", [] { return makeValue(ZKUVector3(1, 2, 3)); }, Value::kPoolVector3},
        {"unit vector", [] { return makeValue(ZKUVectorUnit()); }, Value::kPoolVector3},
        {"float list",
         [] {
             return makeValue(FloatList{1, 2});
         },
         Value::kPoolVector3},
        {"string", [] { return makeValue(ZKString("text")); }, Value::kPoolString},
        {"wide string", [] { return makeValue(ZKUnicodeString(u"text")); }, Value::kPoolString},
        {"entity handle", [] { return makeValue(ZKEntityHandle(3u, nullptr)); }, Value::kPoolString},
        {"transform", [] { return makeValue(ZKUTransform()); }, Value::kPoolTransform},
    };
    for (Case const& c : cases)
    {
        unsigned int const before = freeSlotsOf(c.pool);
        // Covers what a payload holds outside its slot, such as the counted byte object. The slot
        // count alone would not notice if that were left behind.
        auto const memoryBefore = memoryManagerUse();
        Value* const value = c.make();
        ASSERT_NE(value, nullptr) << c.type;
        // Exactly one slot of the expected pool is gone. A value that had come from another pool
        // would leave this count unchanged.
        EXPECT_EQ(freeSlotsOf(c.pool), before - 1) << c.type;
        delete value;
        EXPECT_EQ(freeSlotsOf(c.pool), before) << c.type;
        EXPECT_EQ(memoryManagerUse(), memoryBefore) << c.type << ": the payload was released";
    }
    // None of the kinds above draws on the spare pool, so it is still at its full count.
    EXPECT_EQ(freeSlots<Value::kPoolSpare>(), 4600u);
}

TEST_F(ZKPropertyValueTest, AFreedSlotIsReusedFirstAndAnExhaustedPoolFallsBackToTheMemoryManager)
{
    std::vector<Value*> values;
    // Drains the pool by its own count. That 128 values fit shows that the pool was full at the
    // start and that each value took one slot.
    while (freeSlots<Value::kPoolVector2>() > 0)
    {
        values.push_back(makeValue(ZKUVector2(1, 0)));
    }
    EXPECT_EQ(values.size(), 128u);

    auto const before = memoryManagerUse();
    Value* const extra = makeValue(ZKUVector2(2, 0));
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(memoryManagerUse(), before) << "the 129th 2-vector comes from the memory manager";
    EXPECT_EQ(extra->get<ZKUVector2>(), ZKUVector2(2, 0));
    delete extra;
    EXPECT_EQ(memoryManagerUse(), before) << "and goes back there";
    // The extra value must not end up in the pool when it is deleted, or the pool would gain a
    // slot it does not own. The count therefore stays at 0.
    EXPECT_EQ(freeSlots<Value::kPoolVector2>(), 0u);

    // The pool is empty at this point, so the slot given back is the only one it can hand out. The
    // old pointer is used afterwards for its address only.
    Value* const freed = values[57];
    delete freed;
    values[57] = makeValue(ZKUVector2(3, 0));
    EXPECT_EQ(values[57], freed) << "the freed slot is handed out next";
    EXPECT_EQ(memoryManagerUse(), before);
    for (Value* value : values)
    {
        delete value;
    }
    EXPECT_EQ(freeSlots<Value::kPoolVector2>(), 128u);
}

// Equality depends on the type of the body. Floats follow the usual rule that NaN differs from
// itself, transforms allow a small tolerance, handles compare their GUIDs, and counted objects
// compare by identity and not by content. Bodies of different types differ even where their bits
// agree, as for 0 and 0.0f.
TEST_F(ZKPropertyValueTest, IsNotEqualComparesPayloadsOfOneType)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    ZKUTransform near;
    ZKUTransform far;
    // Compared with a default transform, x is off by 0.0055 and y by 0.005, which still counts as
    // equal. The far position is off by 0.006 in x and counts as different. Angles and scale are
    // the same in both, so the position alone decides.
    float const position[3] = {0.0055f, -0.005f, 0};
    float const farPosition[3] = {0.006f, 0, 0};
    float const angles[3] = {0, 0, 0};
    float const scale[3] = {1, 1, 1};
    near.set(position, angles, scale);
    far.set(farPosition, angles, scale);
    // Two separate managers, so that a handle with GUID 9 can be compared with another GUID 9 that
    // belongs to a different manager.
    NoEntities managerA;
    NoEntities managerB;
    CountedBytes const shared = makeBytes();

    struct Case
    {
        char const* what;
        // The table owns its values through plain pointers. The loop deletes both after use, so a
        // value must not appear in two places.
        Value* a;
        Value* b;
        bool differ;
    } const cases[] = {
        {"equal ints", makeValue(4), makeValue(4), false},
        {"different ints", makeValue(4), makeValue(5), true},
        {"NaN floats", makeValue(nan), makeValue(nan), true},
        {"transforms within kEpsilon", makeValue(ZKUTransform()), makeValue(near), false},
        {"transforms beyond kEpsilon", makeValue(ZKUTransform()), makeValue(far), true},
        {"handles by GUID", makeValue(ZKEntityHandle(9u, &managerA.manager)),
         makeValue(ZKEntityHandle(9u, &managerB.manager)), false},
        {"handles of other GUIDs", makeValue(ZKEntityHandle(9u, &managerA.manager)),
         makeValue(ZKEntityHandle(8u, &managerA.manager)), true},
        {"one counted object", makeValue(shared), makeValue(shared), false},
        {"two counted objects of equal bytes", makeValue(makeBytes()), makeValue(makeBytes()), true},
        {"equal strings", makeValue(ZKString("abc")), makeValue(ZKString("abc")), false},
        {"null and empty string", makeValue(ZKString()), makeValue(ZKString("")), true},
        {"lists of other lengths", makeValue(FloatList{1}), makeValue(FloatList{1, 2}), true},
        {"equal lists", makeValue(FloatList{1, 2}), makeValue(FloatList{1, 2}), false},
        {"int and float bodies", makeValue(0), makeValue(0.0f), true},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(c.a->isNotEqual(*c.b), c.differ) << c.what;
        // The comparison has to give the same answer from either side, also for bodies of
        // different types and against the null property.
        EXPECT_EQ(c.b->isNotEqual(*c.a), c.differ) << c.what;
        EXPECT_TRUE(c.a->isNotEqual(Value::getNullProperty())) << c.what;
        EXPECT_TRUE(Value::getNullProperty().isNotEqual(*c.a)) << c.what;
        delete c.a;
        delete c.b;
    }
    EXPECT_FALSE(Value::getNullProperty().isNotEqual(Value::getNullProperty()));
    // The two values holding this object are deleted by now, so the local pointer has the one
    // reference left.
    EXPECT_EQ(shared->getRefCount(), 1);
}

TEST_F(ZKPropertyValueTest, CopiesShareTokensAndCountedObjectsButDuplicateStrings)
{
    // Copying the null property gives a null pointer and not an empty value, so the result of a
    // copy has to be checked before use.
    EXPECT_EQ(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, Value::getNullProperty()),
        nullptr);

    Value* const text = makeValue(ZKString("original"));
    Value* const textCopy =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, *text);
    // Changes the source after the copy was made. The copy still reads "original", so the two do
    // not share their text.
    text->get<ZKString>() = "changed";
    EXPECT_STREQ(textCopy->get<ZKString>().c_str(), "original");

    CountedBytes const bytes = makeBytes();
    Value* const counted = makeValue(bytes);
    Value* const countedCopy =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, *counted);
    // One reference each for the local pointer, the value and its copy: the copy took a reference
    // and did not duplicate the bytes.
    EXPECT_EQ(bytes->getRefCount(), 3);
    EXPECT_EQ(countedCopy->get<CountedBytes>().get(), bytes.get());
    EXPECT_FALSE(countedCopy->isNotEqual(*counted));

    for (Value* value : {text, textCopy, counted, countedCopy})
    {
        delete value;
    }
    EXPECT_EQ(bytes->getRefCount(), 1);
}

TEST_F(ZKPropertyValueTest, AssignmentAndRetypingKeepTheValueObject)
{
    Value* const number = makeValue(1.5f);
    Value* const other = makeValue(2.5f);
    *number = Value::getNullProperty();
    EXPECT_EQ(number->get<float>(), 1.5f) << "the null property assigns nothing";
    // Assigning to the null property is dropped. It is shared, so a stored 1.5 would otherwise
    // show up at each later miss.
    Value::getNullProperty() = *number;
    EXPECT_EQ(Value::getNullProperty().getBaseValue(), nullptr);
    *number = *other;
    EXPECT_EQ(number->get<float>(), 2.5f);

    Value* const text = makeValue(ZKString("text"));
    *number = *text;
    EXPECT_EQ(number->get<float>(), 2.5f) << "a body of another type assigns nothing";

    Value* const integer = makeValue(42);
    // Turns the float body into an int body within the same value object, which works because both
    // fit a word slot. The comparison with a real int value then proves the type as well as the
    // number.
    EXPECT_TRUE(number->set(42));
    EXPECT_EQ(number->get<int>(), 42);
    EXPECT_FALSE(number->isNotEqual(*integer)) << "now an int body";
    // Where the new body does not fit, set returns false and leaves the old payload whole, so 42
    // can still be read. The caller has to make a new value in that case.
    EXPECT_FALSE(number->set(ZKString("too large"))) << "a string body does not fit a word slot";
    EXPECT_EQ(number->get<int>(), 42);
    EXPECT_FALSE(Value::getNullProperty().set(3));

    for (Value* value : {number, other, text, integer})
    {
        delete value;
    }
}

TEST_F(ZKPropertyValueTest, TheNullPropertyReadsAsZeroAndForgetsWrites)
{
    Value& null = Value::getNullProperty();
    // The const and the writable access are both tried, since a write through the second must not
    // be seen through the first.
    Value const& constNull = null;
    EXPECT_EQ(constNull.get<int>(), 0);
    EXPECT_TRUE(constNull.get<ZKString>().isNull());
    EXPECT_FALSE(payloadsDiffer(constNull.get<ZKUTransform>(), ZKUTransform::identity()));
    EXPECT_EQ(constNull.get<ZKEntityHandle>().getGUID(), 0u);

    // The write compiles and runs, but the 17 must not be there at the next read. Otherwise one
    // careless write would change what later misses return.
    null.get<int>() = 17;
    EXPECT_EQ(null.get<int>(), 0) << "a write through a miss goes nowhere";
    EXPECT_EQ(constNull.get<int>(), 0);
    EXPECT_EQ(null.getBaseValue(), nullptr);
}

// A data file may store a key under another type than its readers expect.
TEST_F(ZKPropertyValueTest, ABodyOfAnotherTypeReadsLikeTheNullProperty)
{
    Value* const string = makeValue(ZKString("not a token"));
    Value const& constString = *string;
    EXPECT_EQ(constString.get<ZKStringToken>(), ZKStringToken());
    EXPECT_EQ(constString.get<int>(), 0);
    // The string body must not be touched by a write meant for an int, or its contents would be
    // damaged. The text is read again to show this.
    string->get<int>() = 5;
    EXPECT_STREQ(constString.get<ZKString>().c_str(), "not a token") << "a write through a miss goes nowhere";
    delete string;
}

TEST_F(ZKPropertyValueTest, ConversionsCopyThePayloadOfAMatchingBodyOnly)
{
    Value* const token = makeValue(ZKStringToken("Hello"));
    Value* const identifier = makeValue(ZKIdentifier(ZKStringToken("Id")));
    Value* const wide = makeValue(ZKUnicodeString(u"Wide"));
    EXPECT_EQ(static_cast<ZKStringToken>(*token), ZKStringToken("Hello"));
    EXPECT_EQ(static_cast<ZKIdentifier>(*identifier), ZKIdentifier(ZKStringToken("Id")));
    EXPECT_EQ(static_cast<ZKUnicodeString>(*wide), ZKUnicodeString(u"Wide"));
    // An identifier is built from a token here, yet its body does not convert to one: the type has
    // to match, and a mismatch gives an empty token.
    EXPECT_EQ(static_cast<ZKStringToken>(*identifier), ZKStringToken());
    EXPECT_EQ(static_cast<ZKStringToken>(Value::getNullProperty()), ZKStringToken());
    for (Value* value : {token, identifier, wide})
    {
        delete value;
    }
}

TEST(ZKRawPropertyValueTest, KeepsAPrivateCopyOfTheBytes)
{
    // Taken outside the inner block, so that both raw values are destroyed before the last
    // comparison.
    auto const before = memoryManagerUse();
    {
        unsigned char bytes[] = {9, 8, 7, 6};
        ZKRawPropertyValue const raw(bytes, sizeof(bytes), kAllocBucketGeneral);
        // Changes the caller's array after construction. The stored first byte must remain 9, so
        // the constructor has to copy and not keep the pointer.
        bytes[0] = 0;
        ASSERT_EQ(raw.getLength(), 4u);
        EXPECT_EQ(raw.getData()[0], 9);
        EXPECT_NE(memoryManagerUse(), before);
        // A null pointer with length 0 is a valid input and leaves the data pointer null.
        ZKRawPropertyValue const empty(nullptr, 0, kAllocBucketGeneral);
        EXPECT_EQ(empty.getData(), nullptr);
    }
    EXPECT_EQ(memoryManagerUse(), before);
}
} // namespace
