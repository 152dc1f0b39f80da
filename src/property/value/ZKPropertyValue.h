#pragma once
#include "property/value/ZKPropertyValueMetaPool.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

class IZKPropertyMap;
class IZKPropertyPair;
class IZKPropertyVector;
class ZKEntityHandle;
class ZKIdentifier;
class ZKStringToken;
class ZKUnicodeString;
class ZKUTransform;
class ZKUVector2;
template <class T> class ZKURefCountedPtr;

// The integer kinds of one width: int, unsigned int and the enumerations stored in a word. A value
// of one kind reads as any other, as the console's same four bytes would.
template <class T>
inline constexpr bool kIsPropertyWordKind = (std::is_integral_v<T> ||
                                             std::is_enum_v<T>)&&!std::is_same_v<T, bool> &&
                                            sizeof(T) == sizeof(std::uint32_t);

// One property datum, type-erased: the value and its typed body (a Value<T>) are the same pooled
// storage, and nothing but the body's operations knows T. The declared type of a property comes
// from the key-to-type map; readers are trusted to ask for that type.
//
// The null property is the one value without a body: every look-up that misses returns it, and
// callers test for a miss with isNotEqual(getNullProperty()). Values are made by
// ZKPropertyValueFactory and destroyed with delete, which returns their storage to its pool.
// Values must not outlive destroyPools.
class ZKPropertyValue
{
public:
    class BaseValue;
    template <class T> class Value;
    class ScopedPropertyValuePoolManager;

    // Slot sizes hold the largest body of each kind with 64-bit pointers; the counts are the
    // console's.
    enum ePool : std::size_t
    {
        kPoolWord,      // numbers, bools, enumerations, pointers, tokens, keys, counted pointers
        kPoolVector2,   // 2-vectors
        kPoolVector3,   // 3-vectors, unit vectors, lists
        kPoolSpare,     // none of the current types
        kPoolString,    // strings, entity handles
        kPoolTransform, // transforms
    };
    using ValuePools = ZKPropertyValueMetaPool::PoolInstance<
        ZKPropertyValueMetaPool::PoolInfo<16, 85000>, ZKPropertyValueMetaPool::PoolInfo<16, 128>,
        ZKPropertyValueMetaPool::PoolInfo<32, 7000>, ZKPropertyValueMetaPool::PoolInfo<40, 4600>,
        ZKPropertyValueMetaPool::PoolInfo<48, 4096>, ZKPropertyValueMetaPool::PoolInfo<72, 1400>>;

    static ZKPropertyValue& getNullProperty() { return sNullProperty; }
    // The body; null for the null property.
    BaseValue* getBaseValue() const;
    static BaseValue* getBaseValueFromPropertyValue(ZKPropertyValue const* value);

    // Takes other's payload when both have bodies of the same type; otherwise nothing changes.
    ZKPropertyValue& operator=(ZKPropertyValue const& other);
    // False only for two null properties and for bodies of one type whose payloads are equal.
    bool isNotEqual(ZKPropertyValue const& other) const;

    // The payload read as T. The null property, and a body of another type (data files can store a
    // key under another type than its readers expect), read as a value-initialised T: a shared
    // constant, or for the writable form a scratch copy reset on each miss, so writes through it go
    // nowhere. A body of another word kind reads as its four bytes taken as T (see readsAs); that
    // reading is a copy kept in the body until the next such reading of it.
    template <class T> T& get();
    template <class T> T const& get() const;
    // Whether get<T>() const reads this value's payload: a body of T, or of any word kind when T is
    // one. Readers with a fallback take it otherwise.
    template <class T> bool readsAs() const;
    // The payload when the body holds a T, else null: for values whose kind the data decides.
    template <class T> T const* tryGet() const;
    template <class T> T* tryGet();
    // Re-types the value in place to hold value. False, and nothing changes, for the null property
    // and when a body of T needs storage of another size than the current one.
    template <class T> bool set(T const& value);

    // The payload copied out; a default T when the body holds another type or there is none.
    explicit operator ZKIdentifier() const;
    explicit operator ZKStringToken() const;
    explicit operator ZKUnicodeString() const;
    explicit operator ZKURefCountedPtr<IZKPropertyMap>() const;
    explicit operator ZKURefCountedPtr<IZKPropertyPair>() const;
    explicit operator ZKURefCountedPtr<IZKPropertyVector>() const;

    // Destroys the payload and returns the storage to its pool (or to the memory manager when it
    // came from there). Null and the null property are ignored.
    static void operator delete(ZKPropertyValue* value, std::destroying_delete_t);
    // Public only so that every compiler accepts `delete value`; the destroying delete above runs
    // the payload's destruction itself.
    ~ZKPropertyValue() = default;

    // Creates the six pools unless they exist; the first storage request also does. Always true.
    static bool createPools();
    // Frees the pools. Always true; the argument is not used.
    static bool destroyPools(bool);
    // Null while the pools do not exist.
    static ValuePools const* getValuePools() { return spValuePool; }

    // The pool of a body holding T: 2-vectors and transforms have their own; every other type takes
    // the smallest of the word, 3-vector and string pools that holds it.
    template <class T> static constexpr ePool poolOf();
    template <ePool Pool> static constexpr std::size_t kSlotSize = ValuePools::InfoAt<Pool>::kSlotSize;

protected:
    ZKPropertyValue() = default;
    ZKPropertyValue(ZKPropertyValue const&) = default;

    // Storage of one slot of the pool, the pools made first when needed; null when neither the
    // pool nor the memory manager has any.
    template <ePool Pool> static void* allocateStorage();

private:
    bool hasBody() const { return this != &sNullProperty; }
    // Whether the body is one of T.
    template <class T> bool holds() const;
    template <class T> static T& scratchPayload();
    template <class T> static T const& zeroPayload();
    // The body's wordView; null also for the null property.
    void* bodyWordView(std::uint32_t& bits) const;
    template <class T> T payloadOrDefault() const;

    static ZKPropertyValue sNullProperty;
    static ValuePools* spValuePool;
};

// The abstract body. operator!= and set take the other body to hold the same type (the value
// object checks that).
class ZKPropertyValue::BaseValue : public ZKPropertyValue
{
public:
    BaseValue& operator=(BaseValue const&) = delete;
    virtual ~BaseValue() = default;

    virtual bool operator!=(BaseValue const& other) const = 0;
    virtual void set(BaseValue const& other) = 0;
    // A copy constructed in storage; null storage gives null.
    virtual BaseValue* clone(void* storage) const = 0;
    // The size of the storage a body of this type takes: the slot size of its pool.
    virtual std::size_t sizeOfValue() const = 0;
    // Fresh storage for a body of this type, from its pool.
    virtual void* allocateMemoryForPropertyValueAndBaseValue() const = 0;
    // For a body of a word kind: its four bytes in bits, and room in the body for one object of a
    // word kind holding them. Null for every other body.
    virtual void* wordView(std::uint32_t& bits) const = 0;

    // Constructs a body holding value in storage; null storage gives null.
    template <class T> static BaseValue* createBaseValue(T const& value, void* storage)
    {
        return storage != nullptr ? new (storage) Value<T>(value) : nullptr;
    }
    // Destroys the body's payload and keeps its storage; null is ignored.
    static void deleteBaseValue(BaseValue* body)
    {
        if (body != nullptr)
        {
            body->~BaseValue();
        }
    }

protected:
    BaseValue() = default;
    BaseValue(BaseValue const&) = default;
};

// Payload comparison of the bodies: exact for everything but transforms (kEpsilon per element)
// and entity handles (by GUID alone).
template <class T> bool payloadsDiffer(T const& a, T const& b)
{
    return !(a == b);
}
bool payloadsDiffer(ZKUTransform const& a, ZKUTransform const& b);
bool payloadsDiffer(ZKEntityHandle const& a, ZKEntityHandle const& b);

// Room in a body of a word kind for its payload read as another word kind; nothing in others.
template <class T, bool = kIsPropertyWordKind<T>> struct ZKPropertyWordView
{
    void* storage() { return nullptr; }
};
template <class T> struct ZKPropertyWordView<T, true>
{
    void* storage() { return bytes; }
    alignas(std::uint32_t) unsigned char bytes[sizeof(std::uint32_t)];
};

template <class T> class ZKPropertyValue::Value final : public BaseValue
{
public:
    static_assert(!std::is_array_v<T> && !std::is_base_of_v<ZKPropertyValue, T>);

    explicit Value(T const& value) : mValue(value) {}
    Value(Value const& other) = default;

    // A new pooled body holding value; null when no storage could be had.
    static BaseValue* create(T const& value)
    {
        return createBaseValue(value, allocateStorage<poolOf<T>()>());
    }

    T& getValue() { return mValue; }
    T const& getValue() const { return mValue; }

    bool operator!=(BaseValue const& other) const override
    {
        return payloadsDiffer(mValue, static_cast<Value const&>(other).mValue);
    }
    void set(BaseValue const& other) override { mValue = static_cast<Value const&>(other).mValue; }
    BaseValue* clone(void* storage) const override
    {
        return storage != nullptr ? new (storage) Value(*this) : nullptr;
    }
    std::size_t sizeOfValue() const override { return kSlotSize<poolOf<T>()>; }
    void* allocateMemoryForPropertyValueAndBaseValue() const override
    {
        return allocateStorage<poolOf<T>()>();
    }
    void* wordView(std::uint32_t& bits) const override
    {
        if constexpr (kIsPropertyWordKind<T>)
        {
            bits = std::bit_cast<std::uint32_t>(mValue);
        }
        return mView.storage();
    }

private:
    T mValue;
    [[no_unique_address]] mutable ZKPropertyWordView<T> mView;
};

// Owns the pools for its lifetime: the service layer keeps one for the whole run.
class ZKPropertyValue::ScopedPropertyValuePoolManager
{
public:
    explicit ScopedPropertyValuePoolManager(bool pooled) : mPooled(pooled) { createPools(); }
    ~ScopedPropertyValuePoolManager() { destroyPools(mPooled); }
    ScopedPropertyValuePoolManager(ScopedPropertyValuePoolManager const&) = delete;
    ScopedPropertyValuePoolManager& operator=(ScopedPropertyValuePoolManager const&) = delete;

private:
    bool mPooled;
};

template <class T> constexpr ZKPropertyValue::ePool ZKPropertyValue::poolOf()
{
    constexpr std::size_t size = sizeof(Value<T>);
    static_assert(alignof(Value<T>) <= ZKPropertyValueMetaPool::kSlotAlignment);
    static_assert(size <= kSlotSize<kPoolTransform>, "no pool holds a body of this type");
    if constexpr (std::is_same_v<T, ZKUVector2>)
    {
        return kPoolVector2;
    }
    else if constexpr (std::is_same_v<T, ZKUTransform> || size > kSlotSize<kPoolString>)
    {
        return kPoolTransform;
    }
    else if constexpr (size <= kSlotSize<kPoolWord>)
    {
        return kPoolWord;
    }
    else if constexpr (size <= kSlotSize<kPoolVector3>)
    {
        return kPoolVector3;
    }
    else
    {
        return kPoolString;
    }
}

template <ZKPropertyValue::ePool Pool> void* ZKPropertyValue::allocateStorage()
{
    if (spValuePool == nullptr)
    {
        createPools();
    }
    return spValuePool != nullptr ? spValuePool->alloc<Pool>() : nullptr;
}

template <class T> T& ZKPropertyValue::scratchPayload()
{
    static T sScratch;
    sScratch = T();
    return sScratch;
}

template <class T> T const& ZKPropertyValue::zeroPayload()
{
    static T const sZero{};
    return sZero;
}

template <class T> bool ZKPropertyValue::holds() const
{
    return hasBody() && typeid(*static_cast<BaseValue const*>(this)) == typeid(Value<T>);
}

template <class T> T& ZKPropertyValue::get()
{
    return holds<T>() ? static_cast<Value<T>*>(this)->getValue() : scratchPayload<T>();
}

template <class T> T const& ZKPropertyValue::get() const
{
    if (holds<T>())
    {
        return static_cast<Value<T> const*>(this)->getValue();
    }
    if constexpr (kIsPropertyWordKind<T>)
    {
        std::uint32_t bits = 0;
        if (void* const view = bodyWordView(bits))
        {
            return *::new (view) T(std::bit_cast<T>(bits));
        }
    }
    return zeroPayload<T>();
}

template <class T> bool ZKPropertyValue::readsAs() const
{
    std::uint32_t bits = 0;
    return holds<T>() || (kIsPropertyWordKind<T> && bodyWordView(bits) != nullptr);
}

template <class T> T const* ZKPropertyValue::tryGet() const
{
    auto const* body = dynamic_cast<Value<T> const*>(getBaseValue());
    return body != nullptr ? &body->getValue() : nullptr;
}

template <class T> T* ZKPropertyValue::tryGet()
{
    auto* body = dynamic_cast<Value<T>*>(getBaseValue());
    return body != nullptr ? &body->getValue() : nullptr;
}

template <class T> bool ZKPropertyValue::set(T const& value)
{
    BaseValue* const body = getBaseValue();
    if (body == nullptr || body->sizeOfValue() != kSlotSize<poolOf<T>()>)
    {
        return false;
    }
    T const copy(value);
    void* const storage = dynamic_cast<void*>(body);
    BaseValue::deleteBaseValue(body);
    BaseValue::createBaseValue(copy, storage);
    return true;
}

template <class T> T ZKPropertyValue::payloadOrDefault() const
{
    auto const* body = dynamic_cast<Value<T> const*>(getBaseValue());
    return body != nullptr ? body->getValue() : T();
}
