/*
 * Builds a behaviour-graph comparison in two allocations: first the float test, then the
 * comparison that takes it over. The component is looked up before either, so a description
 * without one costs no allocation. The embedded test factory passes its timekeeper on by
 * reference, so the timekeeper has to outlive the tests.
 */
#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKFloatComparisonFactory.h"
#include "logic/rules/ZKHavokVariableComparison.h"
#include "property/keys/ZKPropKeys.h"

// Builds a comparison of the behaviour-graph variable "VariableToTestString" of the description's
// entity. Without a live entity or a "BehaviorComponent" nothing is built.
template <class TVariable> class ZKHavokVariableComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKHavokVariableComparisonFactory(ZKUTimekeeper const& timekeeper) : mTests(timekeeper) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        if (!description)
        {
            return nullptr;
        }
        ZKURefCountedPtr<IZKBehaviorComponent> const component =
            ZKComparisonDescription::readEntityComponent<IZKBehaviorComponent>(*description,
                                                                               kBehaviorComponentToken);
        // The comparison's constructor reads the variable through the component at once, so a null
        // one must not get that far.
        if (!component)
        {
            return nullptr;
        }
        // A named local because the test factory takes the handle by non-const reference.
        ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
        // The same description configures the test, so threshold and test type stand beside the
        // variable's name.
        ZKFloatComparison* const test =
            mTests.create(entity, description, ZKVariableTableRef::read(*description));
        if (test == nullptr)
        {
            return nullptr;
        }
        static ZKStringToken const sEmpty;
        IZKComparison* const built = new (kAllocBucketGeneral) ZKHavokVariableComparison<TVariable>(
            component, description->getStringToken(kVariableToTestStringToken, sEmpty), test);
        // Without memory for the comparison its constructor has not run and nothing has taken the
        // test, so it is freed here. Once built, the comparison deletes it.
        if (built == nullptr)
        {
            delete test;
        }
        return built;
    }

private:
    ZKFloatComparisonFactory mTests;
};

using ZKHavokFloatComparisonFactory = ZKHavokVariableComparisonFactory<float>;
using ZKHavokIntComparisonFactory = ZKHavokVariableComparisonFactory<int>;
