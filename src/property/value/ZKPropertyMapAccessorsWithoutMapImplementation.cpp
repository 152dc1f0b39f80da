/*
 * Implements the property-map interface on top of a few storage primitives that a derived class
 * supplies. The index operators and getProperties read through find, while writes come down to
 * erase, the two-argument insert or addPropertyInPlace. The typed getters forward to templates
 * that take the payload type, mostly in pairs with and without a fallback. Map objects also get
 * their own memory route, which prefers the installed map allocator over general memory.
 */
#include "property/value/ZKPropertyMapAccessorsWithoutMapImplementation.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVectorUnit.h"
#include "core/memory/ZKMemory.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapByAllocBucket.h"

// The default constructor reads this name, so it must be initialised before the first unnamed map
// is made.
ZKUResourceName const
    ZKPropertyMapAccessorsWithoutMapImplementation::sPropertyMapGenericResourceName(u"propertyMap");

// Being noexcept lets this report failure by returning null: the new expression then skips the
// constructor and yields null, which is why callers test the result instead of catching an
// exception.
void* ZKPropertyMapAccessorsWithoutMapImplementation::operator new(std::size_t size,
                                                                   eAllocBucket bucket) noexcept
{
    IZKPropertyMapAllocator* const allocator = IZKPropertyMapAllocator::sSingleton;
    // A derived class larger than ZKPropertyMap does not fit a slot and takes general memory, even
    // with the allocator installed.
    if (allocator != nullptr && size <= sizeof(ZKPropertyMap))
    {
        return allocator->allocate();
    }
    return zkAllocateMemory(size, bucket);
}

// A slot has to go back to the allocator it came from, so the singleton must stay installed until
// the last map made from it is deleted.
void ZKPropertyMapAccessorsWithoutMapImplementation::operator delete(void* p) noexcept
{
    IZKPropertyMapAllocator* const allocator = IZKPropertyMapAllocator::sSingleton;
    if (allocator != nullptr)
    {
        allocator->deallocate(p);
    }
    else
    {
        zkDeallocateMemory(p);
    }
}

// The counterpart of the bucket form of operator new. The language calls it when a constructor
// throws after that allocation; an ordinary delete expression uses the one-argument form.
void ZKPropertyMapAccessorsWithoutMapImplementation::operator delete(void* p, eAllocBucket) noexcept
{
    operator delete(p);
}

// Merges instead of replacing the stored object. If a key holds 3 and a value of 5 is inserted,
// the stored object stays where it is and now holds 5, the incoming object is destroyed, and value
// points at the stored one. Callers must therefore go on with the updated pointer.
void ZKPropertyMapAccessorsWithoutMapImplementation::insert(ZKPropertyKey const& key, ZKPropertyType,
                                                            ZKPropertyValue*& value)
{
    addPropertyInPlace(key, value);
}

// Unlike operator[] of std::map, this adds no entry for an absent key. It returns the null
// property instead, so test getBaseValue before treating the result as an entry of this map.
ZKPropertyValue& ZKPropertyMapAccessorsWithoutMapImplementation::operator[](ZKPropertyKey const& key)
{
    ZKPropertyValue* const value = find(key);
    return value != nullptr ? *value : ZKPropertyValue::getNullProperty();
}

// Uses the const find, which a storage class may answer differently from the writable one.
// ZKPropertyCopierVisitorDeepNoOverwrite chooses between the two overloads for this reason.
ZKPropertyValue const&
ZKPropertyMapAccessorsWithoutMapImplementation::operator[](ZKPropertyKey const& key) const
{
    ZKPropertyValue const* const value = find(key);
    return value != nullptr ? *value : ZKPropertyValue::getNullProperty();
}

void ZKPropertyMapAccessorsWithoutMapImplementation::addProperty(ZKPropertyKey const& key,
                                                                 ZKPropertyValue* value)
{
    // The insert primitive does not destroy a value it replaces, so without this erase the old one
    // would leak. The new value must not be the object already stored under the key, because it
    // would be destroyed here before being stored again.
    erase(key);
    insert(key, value);
}

// The value is destroyed as well as removed, so pointers and references to it obtained earlier
// become invalid.
void ZKPropertyMapAccessorsWithoutMapImplementation::removeProperty(ZKPropertyKey const& key)
{
    erase(key);
}

// The payload type is spelled out because nothing in the call lets the compiler deduce it; the
// fallback forms take it from their second argument.
int const& ZKPropertyMapAccessorsWithoutMapImplementation::getInt(ZKPropertyKey const& key) const
{
    return getPropertyConst<int>(key);
}

// Where the result refers to fallback, a temporary such as the 0 in getInt(key, 0) dies at the end
// of the full expression, so copy the result instead of keeping a reference.
int const& ZKPropertyMapAccessorsWithoutMapImplementation::getInt(ZKPropertyKey const& key,
                                                                  int const& fallback) const
{
    return getPropertyConst(key, fallback);
}

unsigned int const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnsignedInt(ZKPropertyKey const& key) const
{
    return getPropertyConst<unsigned int>(key);
}

unsigned int const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnsignedInt(ZKPropertyKey const& key,
                                                               unsigned int const& fallback) const
{
    return getPropertyConst(key, fallback);
}

float const& ZKPropertyMapAccessorsWithoutMapImplementation::getFloat(ZKPropertyKey const& key) const
{
    return getPropertyConst<float>(key);
}

float const& ZKPropertyMapAccessorsWithoutMapImplementation::getFloat(ZKPropertyKey const& key,
                                                                      float const& fallback) const
{
    return getPropertyConst(key, fallback);
}

bool const& ZKPropertyMapAccessorsWithoutMapImplementation::getBool(ZKPropertyKey const& key) const
{
    return getPropertyConst<bool>(key);
}

bool const& ZKPropertyMapAccessorsWithoutMapImplementation::getBool(ZKPropertyKey const& key,
                                                                    bool const& fallback) const
{
    return getPropertyConst(key, fallback);
}

// Returning a reference avoids copying the string, but a reference to the stored one ends when the
// key's value is removed or replaced.
ZKString const& ZKPropertyMapAccessorsWithoutMapImplementation::getString(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKString>(key);
}

ZKString const& ZKPropertyMapAccessorsWithoutMapImplementation::getString(ZKPropertyKey const& key,
                                                                          ZKString const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKStringToken const&
ZKPropertyMapAccessorsWithoutMapImplementation::getStringToken(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKStringToken>(key);
}

ZKStringToken const&
ZKPropertyMapAccessorsWithoutMapImplementation::getStringToken(ZKPropertyKey const& key,
                                                               ZKStringToken const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKUnicodeString const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnicodeString(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUnicodeString>(key);
}

ZKUnicodeString const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnicodeString(ZKPropertyKey const& key,
                                                                 ZKUnicodeString const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKUnicodeStringToken const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnicodeStringToken(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUnicodeStringToken>(key);
}

ZKUnicodeStringToken const& ZKPropertyMapAccessorsWithoutMapImplementation::getUnicodeStringToken(
    ZKPropertyKey const& key, ZKUnicodeStringToken const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKUVector2 const& ZKPropertyMapAccessorsWithoutMapImplementation::getVector2(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUVector2>(key);
}

ZKUVector2 const& ZKPropertyMapAccessorsWithoutMapImplementation::getVector2(ZKPropertyKey const& key,
                                                                             ZKUVector2 const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKUVector3 const& ZKPropertyMapAccessorsWithoutMapImplementation::getVector3(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUVector3>(key);
}

ZKUVector3 const& ZKPropertyMapAccessorsWithoutMapImplementation::getVector3(ZKPropertyKey const& key,
                                                                             ZKUVector3 const& fallback) const
{
    return getPropertyConst(key, fallback);
}

// Asks for a ZKUVectorUnit payload, a different type from the ZKUVector3 that getVector3 reads.
ZKUVectorUnit const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnitVector3(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUVectorUnit>(key);
}

ZKUVectorUnit const&
ZKPropertyMapAccessorsWithoutMapImplementation::getUnitVector3(ZKPropertyKey const& key,
                                                               ZKUVectorUnit const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKPropertyKey const&
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyKey(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKPropertyKey>(key);
}

// Both parameters have the same type, so swapped arguments still compile: the first is looked up,
// the second is the fallback.
ZKPropertyKey const&
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyKey(ZKPropertyKey const& key,
                                                               ZKPropertyKey const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKUTransform const&
ZKPropertyMapAccessorsWithoutMapImplementation::getZKUTransform(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKUTransform>(key);
}

ZKUTransform const&
ZKPropertyMapAccessorsWithoutMapImplementation::getZKUTransform(ZKPropertyKey const& key,
                                                                ZKUTransform const& fallback) const
{
    return getPropertyConst(key, fallback);
}

ZKEntityHandle const&
ZKPropertyMapAccessorsWithoutMapImplementation::getEntityHandle(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKEntityHandle>(key);
}

ZKEntityHandle const&
ZKPropertyMapAccessorsWithoutMapImplementation::getEntityHandle(ZKPropertyKey const& key,
                                                                ZKEntityHandle const& fallback) const
{
    return getPropertyConst(key, fallback);
}

// Returned by value, so the caller holds its own counted reference and the pair survives removal
// from the map.
ZKURefCountedPtr<IZKPropertyPair>
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyPair(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKURefCountedPtr<IZKPropertyPair>>(key);
}

ZKURefCountedPtr<IZKPropertyPair> ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyPair(
    ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyPair> fallback) const
{
    ZKURefCountedPtr<IZKPropertyPair> const* const stored =
        getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyPair>>(key);
    // Tests whether a counted pointer is stored, not whether it points to anything: a stored null
    // pointer is returned as null and fallback stays unused.
    return stored != nullptr ? *stored : fallback;
}

ZKURefCountedPtr<IZKPropertyVector>
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyVector(ZKPropertyKey const& key) const
{
    return getPropertyConst<ZKURefCountedPtr<IZKPropertyVector>>(key);
}

// Fallback and result are both passed by value, so a temporary fallback is fine here, unlike in
// the getters that return references.
ZKURefCountedPtr<IZKPropertyVector> ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyVector(
    ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyVector> fallback) const
{
    ZKURefCountedPtr<IZKPropertyVector> const* const stored =
        getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyVector>>(key);
    return stored != nullptr ? *stored : fallback;
}

// Goes through getProperty, not getPropertyConst, because the caller receives a map it may change.
// Code with a const map has getPropertyMapConst instead.
ZKURefCountedPtr<IZKPropertyMap>
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyMap(ZKPropertyKey const& key)
{
    return getProperty<ZKURefCountedPtr<IZKPropertyMap>>(key);
}

ZKURefCountedPtr<IZKPropertyMap>
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyMap(ZKPropertyKey const& key,
                                                               ZKURefCountedPtr<IZKPropertyMap> fallback)
{
    ZKURefCountedPtr<IZKPropertyMap> const* const stored =
        getPropertyPointer<ZKURefCountedPtr<IZKPropertyMap>>(key);
    return stored != nullptr ? *stored : fallback;
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyMapConst(ZKPropertyKey const& key) const
{
    // Names the non-const pointer type because that is the payload the deep copier stores for
    // maps; the result becomes a pointer to const on return.
    return getPropertyConst<ZKURefCountedPtr<IZKPropertyMap>>(key);
}

ZKURefCountedConstPtr<IZKPropertyMap> ZKPropertyMapAccessorsWithoutMapImplementation::getPropertyMapConst(
    ZKPropertyKey const& key, ZKURefCountedConstPtr<IZKPropertyMap> fallback) const
{
    ZKURefCountedPtr<IZKPropertyMap> const* const stored =
        getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyMap>>(key);
    // The explicit conversion gives both arms of the conditional the same type.
    return stored != nullptr ? ZKURefCountedConstPtr<IZKPropertyMap>(*stored) : fallback;
}

// Appends at most one entry and does not clear the list: a list of 2 grows to 3 when the key is
// present and stays at 2 when it is absent. The map still owns the value, so the pointer is good
// only until that value is destroyed.
void ZKPropertyMapAccessorsWithoutMapImplementation::getProperties(ZKPropertyKey const& key,
                                                                   PropertyValueList& out) const
{
    ZKPropertyValue const* const value = find(key);
    if (value != nullptr)
    {
        out.push_back(value);
    }
}
