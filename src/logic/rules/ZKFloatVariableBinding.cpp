/*
 * Reads a bound variable from the table, and uses the constant if that yields no float.
 */
#include "logic/rules/ZKFloatVariableBinding.h"

#include "property/value/IZKPropertyMap.h"

float ZKFloatVariableBinding::read(IZKPropertyMap const& table) const
{
    float const* const value = mBound ? table.getCheckedPointer<float>(mKey) : nullptr;
    return value != nullptr ? *value : mConstant;
}
