#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/ZKSetDynamicValueAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

// Builds a setter of the variable "VarToSet" (default "zero") of the description's "VariableTable"
// to the value under the value key; without a table nothing is built.
template <class T> class ZKSetDynamicValueActionFactory : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
        if (table == nullptr)
        {
            return nullptr;
        }
        return new (kAllocBucketGeneral) ZKSetDynamicValueAction<T>(
            *table, description->getPropertyKey(kVarToSetToken, ZKPropertyConstant::kZeroPropertyKey),
            description->getPropertyConst<T>(mValueKey, mDefault));
    }

protected:
    ZKSetDynamicValueActionFactory(ZKPropertyKey const& valueKey, T const& fallback)
        : mValueKey(valueKey), mDefault(fallback)
    {
    }

private:
    ZKPropertyKey mValueKey;
    T mDefault;
};
