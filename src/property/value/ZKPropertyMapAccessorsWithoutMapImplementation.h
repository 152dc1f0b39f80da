#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUSafeHandled.h"
#include "property/value/IZKPropertyMap.h"

#include <cstddef>

// Everything a property map offers, built on a few storage primitives that the storage class
// supplies. Map objects take their memory from the map-memory allocator. Safe pointers to a map
// read null once it is destroyed, so holders that do not own it (variable-table users) can tell.
class ZKPropertyMapAccessorsWithoutMapImplementation : public IZKPropertyMap, public ZKUSafeHandled
{
public:
    // The name of maps made without one: "propertyMap".
    static ZKUResourceName const sPropertyMapGenericResourceName;

    ZKPropertyMapAccessorsWithoutMapImplementation() : mName(sPropertyMapGenericResourceName) {}
    explicit ZKPropertyMapAccessorsWithoutMapImplementation(ZKUResourceName const& name) : mName(name) {}

    // One slot of IZKPropertyMapAllocator::sSingleton when it is installed and the object fits a
    // slot; otherwise memory of the bucket from the memory manager. Null when neither has any.
    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, eAllocBucket bucket) noexcept;

    // The storage primitives.
    // Destroys every value and empties the map; the entry storage stays.
    virtual void clear() = 0;
    virtual ZKPropertyValue* find(ZKPropertyKey const& key) = 0;
    virtual ZKPropertyValue const* find(ZKPropertyKey const& key) const = 0;
    // Stores value under the key. A value already stored there is replaced but not destroyed:
    // that is left to the caller.
    virtual void insert(ZKPropertyKey const& key, ZKPropertyValue* value) = 0;
    // Destroys and removes the key's value.
    virtual void erase(ZKPropertyKey const& key) = 0;
    // Stores value; when the key is present, the stored value takes value's payload instead,
    // value is destroyed and then points at the stored value.
    virtual void addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value) = 0;

    ZKUResourceName const& getResourceName() const override { return mName; }
    ZKUResourceType getResourceType() const override { return getStaticResourceType(); }
    unsigned int getResourceSize() const override { return 0; }

    // The type is not kept.
    void insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue*& value) override;
    ZKPropertyValue& operator[](ZKPropertyKey const& key) override;
    ZKPropertyValue const& operator[](ZKPropertyKey const& key) const override;
    void addProperty(ZKPropertyKey const& key, ZKPropertyValue* value) override;
    void removeProperty(ZKPropertyKey const& key) override;

    int const& getInt(ZKPropertyKey const& key) const override;
    int const& getInt(ZKPropertyKey const& key, int const& fallback) const override;
    unsigned int const& getUnsignedInt(ZKPropertyKey const& key) const override;
    unsigned int const& getUnsignedInt(ZKPropertyKey const& key, unsigned int const& fallback) const override;
    float const& getFloat(ZKPropertyKey const& key) const override;
    float const& getFloat(ZKPropertyKey const& key, float const& fallback) const override;
    bool const& getBool(ZKPropertyKey const& key) const override;
    bool const& getBool(ZKPropertyKey const& key, bool const& fallback) const override;
    ZKString const& getString(ZKPropertyKey const& key) const override;
    ZKString const& getString(ZKPropertyKey const& key, ZKString const& fallback) const override;
    ZKStringToken const& getStringToken(ZKPropertyKey const& key) const override;
    ZKStringToken const& getStringToken(ZKPropertyKey const& key,
                                        ZKStringToken const& fallback) const override;
    ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key) const override;
    ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key,
                                            ZKUnicodeString const& fallback) const override;
    ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key) const override;
    ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key,
                                                      ZKUnicodeStringToken const& fallback) const override;
    ZKUVector2 const& getVector2(ZKPropertyKey const& key) const override;
    ZKUVector2 const& getVector2(ZKPropertyKey const& key, ZKUVector2 const& fallback) const override;
    ZKUVector3 const& getVector3(ZKPropertyKey const& key) const override;
    ZKUVector3 const& getVector3(ZKPropertyKey const& key, ZKUVector3 const& fallback) const override;
    ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key) const override;
    ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key,
                                        ZKUVectorUnit const& fallback) const override;
    ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key) const override;
    ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key,
                                        ZKPropertyKey const& fallback) const override;
    ZKUTransform const& getZKUTransform(ZKPropertyKey const& key) const override;
    ZKUTransform const& getZKUTransform(ZKPropertyKey const& key,
                                        ZKUTransform const& fallback) const override;
    ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key) const override;
    ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key,
                                          ZKEntityHandle const& fallback) const override;
    ZKURefCountedPtr<IZKPropertyPair> getPropertyPair(ZKPropertyKey const& key) const override;
    ZKURefCountedPtr<IZKPropertyPair>
    getPropertyPair(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyPair> fallback) const override;
    ZKURefCountedPtr<IZKPropertyVector> getPropertyVector(ZKPropertyKey const& key) const override;
    ZKURefCountedPtr<IZKPropertyVector>
    getPropertyVector(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyVector> fallback) const override;
    ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key) override;
    ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key,
                                                    ZKURefCountedPtr<IZKPropertyMap> fallback) override;
    ZKURefCountedConstPtr<IZKPropertyMap> getPropertyMapConst(ZKPropertyKey const& key) const override;
    ZKURefCountedConstPtr<IZKPropertyMap>
    getPropertyMapConst(ZKPropertyKey const& key,
                        ZKURefCountedConstPtr<IZKPropertyMap> fallback) const override;
    void getProperties(ZKPropertyKey const& key, PropertyValueList& out) const override;

private:
    ZKUResourceName mName;
};
