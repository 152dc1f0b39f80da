/*
 * Compares an entity's value with an expected one through a key reference and a value pointer.
 * These lead either to the caller's objects or to the operator's own, so the comparison is the
 * same for both constructors.
 */
#include "entity/ZKEntityPropertyMatchesOperator.h"

#include "entity/IZKEntity.h"
#include "property/value/ZKPropertyValue.h"

#include <utility>

ZKEntityPropertyMatchesOperator::ZKEntityPropertyMatchesOperator(ZKPropertyKey const& key,
                                                                 ZKPropertyValue const& value)
    : mKey(key), mpValue(&value)
{
}

// The reference binds to the member, not to the parameter, which dies with the constructor call.
ZKEntityPropertyMatchesOperator::ZKEntityPropertyMatchesOperator(ZKPropertyKey key, ZKPropertyValue* value)
    : mOwnedKey(std::move(key)), mpOwnedValue(value), mKey(mOwnedKey), mpValue(value)
{
}

ZKEntityPropertyMatchesOperator::~ZKEntityPropertyMatchesOperator()
{
    // Null after the borrowing constructor, so the caller's value is left alone.
    delete mpOwnedValue;
}

bool ZKEntityPropertyMatchesOperator::operateOnEnt(IZKEntity& entity)
{
    ZKPropertyValue const& held = std::as_const(entity)[mKey];
    // The null tests come first because they guard the comparison.
    return mpValue != nullptr && held.getBaseValue() != nullptr && !held.isNotEqual(*mpValue);
}
