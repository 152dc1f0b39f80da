/*
 * Assembles a comparison in two steps: the value-test factory makes a test from the same
 * description, then a ZKDynamicComparison takes that test over together with the table and the
 * variable's key. One template serves flags, floats and ints; ints use the float test and its
 * factory. If either step yields null, so does create.
 */
#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKBoolComparisonFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKDynamicComparison.h"
#include "logic/rules/ZKFloatComparisonFactory.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

// Builds a dynamic comparison of the variable "VariableToTest" (default "DefaultBool" for flags,
// "zero" otherwise) of the description's variable table. Without a table nothing is built.
template <class TVariable, class TTest, class TTestFactory>
class ZKDynamicComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKDynamicComparisonFactory(ZKUTimekeeper const& timekeeper) : mTests(timekeeper) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        // A null description ends up as a null table, so the one check below covers both cases and
        // the description can be dereferenced after it.
        IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
        if (table == nullptr)
        {
            return nullptr;
        }
        ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
        ZKPropertyKey const key = description->getPropertyKey(kVariableToTestToken, getDefaultKey());
        // Made before the comparison, whose constructor takes it over. Until then this function
        // owns the test and has to free it on failure.
        TTest* const test = mTests.create(entity, description, table);
        if (test == nullptr)
        {
            return nullptr;
        }
        IZKComparison* const built =
            new (kAllocBucketGeneral) ZKDynamicComparison<TVariable, TTest>(table, key, test);
        // A comparison would have deleted the test in its destructor; without one the test would
        // leak.
        if (built == nullptr)
        {
            delete test;
        }
        return built;
    }

private:
    static ZKPropertyKey const& getDefaultKey()
    {
        // The variable's type decides at compile time: bool gives kDefaultBoolKey, while float and
        // int both give kZeroPropertyKey.
        return std::is_same_v<TVariable, bool> ? ZKValueTestSettings::kDefaultBoolKey
                                               : ZKPropertyConstant::kZeroPropertyKey;
    }

    // Held by value, so it lives exactly as long as this factory. The timekeeper is passed on to
    // it and not stored here.
    TTestFactory mTests;
};

using ZKDynamicBoolComparisonFactory =
    ZKDynamicComparisonFactory<bool, ZKBoolComparison, ZKBoolComparisonFactory>;
using ZKDynamicFloatComparisonFactory =
    ZKDynamicComparisonFactory<float, ZKFloatComparison, ZKFloatComparisonFactory>;
using ZKDynamicIntComparisonFactory =
    ZKDynamicComparisonFactory<int, ZKFloatComparison, ZKFloatComparisonFactory>;
