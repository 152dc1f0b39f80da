#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyCollection.h"
#include "property/value/IZKVisitablePropertyContainer.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <vector>

class IZKPropertyPair;
class IZKPropertyVector;
class ZKEntityHandle;
class ZKUTransform;
class ZKUVector2;
class ZKUVector3;
class ZKUVectorUnit;

// The program's universal record: a reference-counted resource that maps property keys to the
// values it owns. Configuration, entity descriptions, save blocks and message payloads are maps.
//
// Reading never fails: a missing key gives the null property, null pointers, false, or the
// caller's default, and so does a value stored under another type than the reader asks for (data
// files can store a key under another type than its readers expect). The integer kinds of one
// width (int, unsigned int, enumerations) read each other's value. A getter without default on a
// missing key, or on a value of another type, gives a value-initialised payload (zero, empty, null).
class IZKPropertyMap : public IZKUResource, public IZKVisitablePropertyContainer, public IZKPropertyCollection
{
public:
    // Growth of getProperties' result.
    static constexpr eAllocBucket kAllocBucketPropertyList = static_cast<eAllocBucket>(39);
    using PropertyValueList =
        std::vector<ZKPropertyValue const*, ZKAllocator<ZKPropertyValue const*, kAllocBucketPropertyList>>;

    static ZKUResourceType getStaticResourceType() { return kResourceTypePMap; }

    // The stored value, else the null property. The writable form sees the map's own entries
    // only; the reading form also whatever the map falls back on.
    virtual ZKPropertyValue& operator[](ZKPropertyKey const& key) = 0;
    virtual ZKPropertyValue const& operator[](ZKPropertyKey const& key) const = 0;
    // Stores value and takes ownership; a value already under the key is destroyed first.
    virtual void addProperty(ZKPropertyKey const& key, ZKPropertyValue* value) = 0;
    // Destroys and removes the key's value; a missing key does nothing.
    virtual void removeProperty(ZKPropertyKey const& key) = 0;
    virtual bool empty() const = 0;
    virtual void reserve(unsigned long count) = 0;
    virtual unsigned long size() const = 0;

    virtual int const& getInt(ZKPropertyKey const& key) const = 0;
    virtual int const& getInt(ZKPropertyKey const& key, int const& fallback) const = 0;
    virtual unsigned int const& getUnsignedInt(ZKPropertyKey const& key) const = 0;
    virtual unsigned int const& getUnsignedInt(ZKPropertyKey const& key,
                                               unsigned int const& fallback) const = 0;
    virtual float const& getFloat(ZKPropertyKey const& key) const = 0;
    virtual float const& getFloat(ZKPropertyKey const& key, float const& fallback) const = 0;
    virtual bool const& getBool(ZKPropertyKey const& key) const = 0;
    virtual bool const& getBool(ZKPropertyKey const& key, bool const& fallback) const = 0;
    virtual ZKString const& getString(ZKPropertyKey const& key) const = 0;
    virtual ZKString const& getString(ZKPropertyKey const& key, ZKString const& fallback) const = 0;
    virtual ZKStringToken const& getStringToken(ZKPropertyKey const& key) const = 0;
    virtual ZKStringToken const& getStringToken(ZKPropertyKey const& key,
                                                ZKStringToken const& fallback) const = 0;
    virtual ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key) const = 0;
    virtual ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key,
                                                    ZKUnicodeString const& fallback) const = 0;
    virtual ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key) const = 0;
    virtual ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key,
                                                              ZKUnicodeStringToken const& fallback) const = 0;
    virtual ZKUVector2 const& getVector2(ZKPropertyKey const& key) const = 0;
    virtual ZKUVector2 const& getVector2(ZKPropertyKey const& key, ZKUVector2 const& fallback) const = 0;
    virtual ZKUVector3 const& getVector3(ZKPropertyKey const& key) const = 0;
    virtual ZKUVector3 const& getVector3(ZKPropertyKey const& key, ZKUVector3 const& fallback) const = 0;
    virtual ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key) const = 0;
    virtual ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key,
                                                ZKUVectorUnit const& fallback) const = 0;
    virtual ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key) const = 0;
    virtual ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key,
                                                ZKPropertyKey const& fallback) const = 0;
    virtual ZKUTransform const& getZKUTransform(ZKPropertyKey const& key) const = 0;
    virtual ZKUTransform const& getZKUTransform(ZKPropertyKey const& key,
                                                ZKUTransform const& fallback) const = 0;
    virtual ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key) const = 0;
    virtual ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key,
                                                  ZKEntityHandle const& fallback) const = 0;
    // A new reference to the stored pair or vector, or to the default.
    virtual ZKURefCountedPtr<IZKPropertyPair> getPropertyPair(ZKPropertyKey const& key) const = 0;
    virtual ZKURefCountedPtr<IZKPropertyPair>
    getPropertyPair(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyPair> fallback) const = 0;
    virtual ZKURefCountedPtr<IZKPropertyVector> getPropertyVector(ZKPropertyKey const& key) const = 0;
    virtual ZKURefCountedPtr<IZKPropertyVector>
    getPropertyVector(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyVector> fallback) const = 0;
    // A new reference to the stored map (writable look-up), or to the default.
    virtual ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key) = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key,
                                                            ZKURefCountedPtr<IZKPropertyMap> fallback) = 0;
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getPropertyMapConst(ZKPropertyKey const& key) const = 0;
    virtual ZKURefCountedConstPtr<IZKPropertyMap>
    getPropertyMapConst(ZKPropertyKey const& key, ZKURefCountedConstPtr<IZKPropertyMap> fallback) const = 0;
    // Appends every value the map can see for the key: its own, then those of its fallbacks.
    virtual void getProperties(ZKPropertyKey const& key, PropertyValueList& out) const = 0;

    // Assigns value to a present payload of T in place (so references to it stay valid); a present
    // value of another type is re-typed in place when T fits its storage, else replaced; otherwise
    // adds a new value. False when no storage could be had for a new value.
    template <class T> bool setProperty(ZKPropertyKey const& key, T const& value, eAllocBucket bucket)
    {
        ZKPropertyValue& stored = (*this)[key];
        if (T* const payload = stored.template tryGet<T>())
        {
            *payload = value;
            return true;
        }
        if (stored.set(value))
        {
            return true;
        }
        ZKPropertyValue* const created =
            ZKPropertyValueFactory::private_create_calledFromMacro(bucket, value);
        if (created == nullptr)
        {
            return false;
        }
        addProperty(key, created);
        return true;
    }
    template <class T> T& getProperty(ZKPropertyKey const& key) { return (*this)[key].template get<T>(); }
    template <class T> T const& getPropertyConst(ZKPropertyKey const& key) const
    {
        return (*this)[key].template get<T>();
    }
    template <class T> T const& getPropertyConst(ZKPropertyKey const& key, T const& fallback) const
    {
        ZKPropertyValue const& stored = (*this)[key];
        return stored.template readsAs<T>() ? stored.get<T>() : fallback;
    }
    // Null also when the stored value is not a T.
    template <class T> T* getPropertyPointer(ZKPropertyKey const& key)
    {
        return (*this)[key].template tryGet<T>();
    }
    template <class T> T const* getPropertyPointerConst(ZKPropertyKey const& key) const
    {
        ZKPropertyValue const& stored = (*this)[key];
        return stored.template readsAs<T>() ? &stored.get<T>() : nullptr;
    }
    // The payload when the stored value holds a T, else null: for keys whose kind the data decides.
    template <class T> T const* getCheckedPointer(ZKPropertyKey const& key) const
    {
        return (*this)[key].template tryGet<T>();
    }
    template <class T> bool tryGetValue(ZKPropertyKey const& key, T& out)
    {
        ZKPropertyValue const& stored = (*this)[key];
        if (!stored.template readsAs<T>())
        {
            return false;
        }
        out = stored.template get<T>();
        return true;
    }
    template <class T> bool tryGetValueConst(ZKPropertyKey const& key, T const*& out) const
    {
        T const* const stored = getPropertyPointerConst<T>(key);
        if (stored != nullptr)
        {
            out = stored;
        }
        return stored != nullptr;
    }
    // The stored payload, a value holding fallback added first when the key is missing.
    template <class T> T& getPropertyWithAdd(ZKPropertyKey const& key, T const& fallback, eAllocBucket bucket)
    {
        if ((*this)[key].getBaseValue() == nullptr)
        {
            setProperty(key, fallback, bucket);
        }
        return getProperty<T>(key);
    }
};
