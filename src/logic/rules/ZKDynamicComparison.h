#pragma once
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKBoolComparison.h"
#include "logic/rules/ZKFloatComparison.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"

// Tests a variable of a variable table with its own value test, reading it afresh at each check
// (ints are tested as floats). A variable that is missing, of another type, or whose table is gone
// fails the check.
template <class TVariable, class TTest> class ZKDynamicComparison final : public IZKComparison
{
public:
    // Takes ownership of test; the last value starts as the variable's current one.
    ZKDynamicComparison(IZKPropertyMap* table, ZKPropertyKey const& key, TTest* test)
        : mTable(table), mKey(key), mpTest(test)
    {
        TVariable const* const value = read();
        if (value != nullptr)
        {
            mLast = static_cast<Last>(*value);
        }
    }
    ZKDynamicComparison(ZKDynamicComparison const&) = delete;
    ZKDynamicComparison& operator=(ZKDynamicComparison const&) = delete;
    ~ZKDynamicComparison() override { delete mpTest; }

    bool compare() override
    {
        TVariable const* const value = read();
        if (value == nullptr)
        {
            return false;
        }
        Last const current = static_cast<Last>(*value);
        return mpTest->compareValue(current, mLast);
    }

private:
    using Last = typename TTest::Value;

    TVariable const* read() const
    {
        IZKPropertyMap const* const table = mTable.get();
        return table != nullptr ? table->getCheckedPointer<TVariable>(mKey) : nullptr;
    }

    Last mLast{};
    ZKVariableTableRef mTable;
    ZKPropertyKey mKey;
    TTest* mpTest;
};

using ZKDynamicBoolComparison = ZKDynamicComparison<bool, ZKBoolComparison>;
using ZKDynamicFloatComparison = ZKDynamicComparison<float, ZKFloatComparison>;
using ZKDynamicIntComparison = ZKDynamicComparison<int, ZKFloatComparison>;
