/*
 * Reads the variable, lets the value object combine it with the frame time, and writes the result
 * back to the same table under the same key.
 */
#include "logic/rules/ZKSetDynamicFloatAction.h"

#include "core/math/ZKUTimekeeper.h"
#include "property/value/IZKPropertyMap.h"

ZKSetDynamicFloatAction::ZKSetDynamicFloatAction(ZKUTimekeeper const& time, IZKPropertyMap& table,
                                                 ZKPropertyKey const& variable,
                                                 ZKFloatActionValue const& value, bool add)
    : mTime(time), mTable(&table), mVariable(variable), mValue(value), mAdd(add)
{
}

void ZKSetDynamicFloatAction::execute()
{
    // Fetched anew on each run, since the table may have died after construction.
    IZKPropertyMap* const table = mTable.get();
    if (table == nullptr)
    {
        return;
    }
    float const value =
        mValue.apply(table->getFloat(mVariable, 0.0f), mAdd, mTime.getFrameDeltaInSeconds(), table);
    table->setProperty(mVariable, value, kAllocBucketGeneral);
}
