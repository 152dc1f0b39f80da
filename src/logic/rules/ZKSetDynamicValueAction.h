#pragma once
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"

// Stores a value in a variable table under a variable's key, replacing or adding it; a table that
// has died is left alone.
template <class T> class ZKSetDynamicValueAction final : public IZKAction
{
public:
    ZKSetDynamicValueAction(IZKPropertyMap& table, ZKPropertyKey const& variable, T const& value)
        : mTable(&table), mVariable(variable), mValue(value)
    {
    }

    void execute() override
    {
        if (IZKPropertyMap* const table = mTable.get())
        {
            table->setProperty(mVariable, mValue, kAllocBucketGeneral);
        }
    }

private:
    ZKVariableTableRef mTable;
    ZKPropertyKey mVariable;
    T mValue;
};

class ZKStringToken;
using ZKSetDynamicBoolAction = ZKSetDynamicValueAction<bool>;
using ZKSetDynamicStringAction = ZKSetDynamicValueAction<ZKStringToken>;
