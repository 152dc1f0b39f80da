#pragma once
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKFloatComparison.h"

// Tests a float or int variable of an entity's behaviour graph with its float test, read afresh at
// each check (ints as floats); a variable the graph does not have tests as 0.
template <class TVariable> class ZKHavokVariableComparison final : public IZKComparison
{
public:
    // Takes ownership of test; the last value starts as the variable's current one, else 0.
    ZKHavokVariableComparison(ZKURefCountedPtr<IZKBehaviorComponent> component, ZKStringToken const& name,
                              ZKFloatComparison* test)
        : mComponent(std::move(component)), mName(name), mpTest(test)
    {
        mLast = read();
    }
    ZKHavokVariableComparison(ZKHavokVariableComparison const&) = delete;
    ZKHavokVariableComparison& operator=(ZKHavokVariableComparison const&) = delete;
    ~ZKHavokVariableComparison() override { delete mpTest; }

    bool compare() override
    {
        float const value = read();
        return mpTest->compareValue(value, mLast);
    }

private:
    float read() const
    {
        TVariable value{};
        bool found = false;
        if constexpr (std::is_same_v<TVariable, int>)
        {
            found = mComponent->getVariableValueInt(mName, value);
        }
        else
        {
            found = mComponent->getVariableValue(mName, value);
        }
        return found ? static_cast<float>(value) : 0.0f;
    }

    float mLast = 0.0f;
    ZKURefCountedPtr<IZKBehaviorComponent> mComponent;
    ZKStringToken mName;
    ZKFloatComparison* mpTest;
};

using ZKHavokFloatComparison = ZKHavokVariableComparison<float>;
using ZKHavokIntComparison = ZKHavokVariableComparison<int>;
