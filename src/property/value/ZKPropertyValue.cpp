/*
 * Implements the type-erased side of property values: finding the body, assigning, comparing,
 * converting and destroying. Work that needs the payload type goes through the body's virtual
 * functions, after a typeid check wherever two bodies meet. Storage comes from one static set of
 * pools, so the pools must exist when a value is deleted for its slot to be returned.
 */
#include "property/value/ZKPropertyValue.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"

#include <typeinfo>

ZKPropertyValue ZKPropertyValue::sNullProperty;
ZKPropertyValue::ValuePools* ZKPropertyValue::spValuePool = nullptr;

ZKPropertyValue::BaseValue* ZKPropertyValue::getBaseValue() const
{
    // Every value except sNullProperty is the base part of a BaseValue, which is what makes this
    // downcast valid.
    return hasBody() ? static_cast<BaseValue*>(const_cast<ZKPropertyValue*>(this)) : nullptr;
}

ZKPropertyValue::BaseValue* ZKPropertyValue::getBaseValueFromPropertyValue(ZKPropertyValue const* value)
{
    return value != nullptr ? value->getBaseValue() : nullptr;
}

void* ZKPropertyValue::bodyWordView(std::uint32_t& bits) const
{
    BaseValue const* const body = getBaseValue();
    return body != nullptr ? body->wordView(bits) : nullptr;
}

ZKPropertyValue& ZKPropertyValue::operator=(ZKPropertyValue const& other)
{
    BaseValue* const body = getBaseValue();
    BaseValue const* const otherBody = other.getBaseValue();
    // The body's set casts other to its own type unchecked, so the types must match first.
    if (body != nullptr && otherBody != nullptr && body != otherBody && typeid(*body) == typeid(*otherBody))
    {
        body->set(*otherBody);
    }
    return *this;
}

bool ZKPropertyValue::isNotEqual(ZKPropertyValue const& other) const
{
    BaseValue const* const body = getBaseValue();
    BaseValue const* const otherBody = other.getBaseValue();
    if (body == nullptr || otherBody == nullptr)
    {
        // At least one pointer is null here, so they are equal only when both are.
        return body != otherBody;
    }
    // The type test comes first because the body's comparison also casts unchecked; an int 3 and
    // an unsigned 3 therefore differ.
    return typeid(*body) != typeid(*otherBody) || *body != *otherBody;
}

ZKPropertyValue::operator ZKIdentifier() const
{
    // These conversions need an exact type match and, unlike the const get, never reinterpret one
    // word kind as another.
    return payloadOrDefault<ZKIdentifier>();
}

ZKPropertyValue::operator ZKStringToken() const
{
    return payloadOrDefault<ZKStringToken>();
}

ZKPropertyValue::operator ZKUnicodeString() const
{
    return payloadOrDefault<ZKUnicodeString>();
}

ZKPropertyValue::operator ZKURefCountedPtr<IZKPropertyMap>() const
{
    return payloadOrDefault<ZKURefCountedPtr<IZKPropertyMap>>();
}

ZKPropertyValue::operator ZKURefCountedPtr<IZKPropertyPair>() const
{
    return payloadOrDefault<ZKURefCountedPtr<IZKPropertyPair>>();
}

ZKPropertyValue::operator ZKURefCountedPtr<IZKPropertyVector>() const
{
    return payloadOrDefault<ZKURefCountedPtr<IZKPropertyVector>>();
}

// The destructor of ZKPropertyValue is not virtual, so this destroying form receives the value
// still intact and runs the body's virtual destructor itself.
void ZKPropertyValue::operator delete(ZKPropertyValue* value, std::destroying_delete_t)
{
    BaseValue* const body = getBaseValueFromPropertyValue(value);
    if (body == nullptr)
    {
        return;
    }
    // Yields the start of the complete object, which is the slot's address; it must be taken
    // before the destructor ends the object.
    void* const storage = dynamic_cast<void*>(body);
    BaseValue::deleteBaseValue(body);
    // Without pools the storage cannot be told apart from a former slot; keeping it is safe.
    if (spValuePool != nullptr)
    {
        spValuePool->release(storage);
    }
}

bool ZKPropertyValue::createPools()
{
    if (spValuePool == nullptr)
    {
        spValuePool = ValuePools::create();
    }
    return true;
}

bool ZKPropertyValue::destroyPools(bool)
{
    delete spValuePool;
    spValuePool = nullptr;
    return true;
}

// As a non-template overload this is preferred to the exact comparison when a transform body
// compares payloads.
bool payloadsDiffer(ZKUTransform const& a, ZKUTransform const& b)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            if (!FloatEqual(a(row, col), b(row, col), kEpsilon))
            {
                return true;
            }
        }
    }
    return false;
}

bool payloadsDiffer(ZKEntityHandle const& a, ZKEntityHandle const& b)
{
    return a.getGUID() != b.getGUID();
}
