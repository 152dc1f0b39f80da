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
    IZKPropertyMap* const table = mTable.get();
    if (table == nullptr)
    {
        return;
    }
    float const current = table->getFloat(mVariable, 0.0f);
    float value = mValue.read(table);
    if (mValue.isPerSecond())
    {
        value = value * mTime.getFrameDeltaInSeconds() + current;
    }
    else if (mAdd)
    {
        value = current + value;
    }
    if (mValue.isPerSecond() || mAdd)
    {
        value = mValue.clamp(value, table);
    }
    table->setProperty(mVariable, value, kAllocBucketGeneral);
}
