/*
 * Builds updaters that compute a float from named table variables and write it to "Out" on every
 * execute(), then checks the written value. Inputs are bound when the updater is built, falling
 * back to constants where the table has no such variable, and bound variables are read afresh at
 * each execution. The table can change or vanish while an updater lives, so the later tests
 * remove, re-type and free what was bound. A last test drives a map operator through an activator
 * instead of executing an action directly.
 */
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/ZKActivatorWithUpdater.h"
#include "logic/rules/ZKFloatInterpolationPropertyUpdaterFactory.h"
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdaterFactory.h"
#include "logic/rules/ZKFloatScalerPropertyUpdaterFactory.h"
#include "logic/rules/ZKInvokePropertyMapOperatorUpdater.h"

#include "property/value/ZKPropertyConstant.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{
ZKPropertyKey key(char const* name)
{
    return ZKPropertyKey(ZKStringToken(name));
}

class ZKPropertyUpdaterTest : public PropertyMapTest
{
protected:
    // "Out" has to exist before build(), since a factory gives null for a missing target. The -5
    // is a value the formulas under test do not produce, so an early write would show.
    ZKPropertyUpdaterTest() { set("Out", -5.0f); }
    void set(char const* name, float value) const
    {
        mTable->setProperty(key(name), value, kAllocBucketGeneral);
    }
    float out() const { return mTable->getFloat(key("Out")); }
    // An updater of "Out" whose inputs under the description keys name the table's variables.
    std::unique_ptr<IZKAction>
    build(IZKActionFactory&& factory,
          std::initializer_list<std::pair<ZKPropertyKey, char const*>> inputs) const
    {
        // The description is local and released on return, so the updater must take what it needs
        // from it during create(). This matters in the dead table test, where a surviving
        // description could otherwise blur who still holds the table.
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        ZKVariableTableRef::write(*description, mTable.get());
        description->setProperty(kPropertyToUpdateToken, key("Out"), kAllocBucketGeneral);
        for (auto const& [input, variable] : inputs)
        {
            description->setProperty(input, key(variable), kAllocBucketGeneral);
        }
        return std::unique_ptr<IZKAction>(factory.create(description));
    }

    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
};

TEST_F(ZKPropertyUpdaterTest, InterpolationExtrapolatesAndFollowsItsVariables)
{
    set("Min", 10.0f);
    set("Max", 20.0f);
    set("X", 0.0f);
    std::unique_ptr<IZKAction> const updater =
        build(ZKFloatInterpolationPropertyUpdaterFactory(),
              {{kMinimumValueToken, "Min"}, {kMaximumValueToken, "Max"}, {kInterpolantToken, "X"}});
    EXPECT_EQ(out(), -5.0f) << "nothing before the first execution";
    // The result is Min + x * (Max - Min) without clamping: 10 + 0.5 * 10 gives 15, 1.5 goes past
    // the maximum to 25, and -1 goes below the minimum to 0.
    for (auto [x, expected] : {std::pair{0.5f, 15.0f}, {1.5f, 25.0f}, {-1.0f, 0.0f}})
    {
        set("X", x);
        updater->execute();
        EXPECT_EQ(out(), expected) << "interpolant " << x;
    }
}

TEST_F(ZKPropertyUpdaterTest, RangedInterpolationFallsBackOutsideItsWindow)
{
    set("Min", 10.0f);
    set("Max", 20.0f);
    set("X", 0.0f);
    set("Default", 7.0f);
    set("Low", 0.0f);
    set("High", 1.0f);
    std::unique_ptr<IZKAction> const updater =
        build(ZKFloatRangedInterpolationPropertyUpdaterFactory(), {{kMinimumValueToken, "Min"},
                                                                   {kMaximumValueToken, "Max"},
                                                                   {kInterpolantToken, "X"},
                                                                   {kMinThresholdValueToken, "Low"},
                                                                   {kMaxThresholdValueToken, "High"},
                                                                   {kDefaultValuePropertyToken, "Default"}});
    // NaN is neither below Low nor above High, so a check that only rejects those two cases would
    // let it through and write NaN to "Out". The default 7 is expected instead.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // Both ends of the window belong to it: 0 gives the minimum and 1 the maximum. Just beyond
    // either end the default is written rather than a clamped or extrapolated value.
    for (auto [x, expected] :
         {std::pair{0.0f, 10.0f}, {1.0f, 20.0f}, {0.25f, 12.5f}, {1.01f, 7.0f}, {-0.01f, 7.0f}, {nan, 7.0f}})
    {
        set("X", x);
        updater->execute();
        EXPECT_EQ(out(), expected) << "x " << x;
    }
    set("High", 0.0f);
    set("X", 0.0f);
    // High was lowered to 0 after the build, so the thresholds too are read at each execution. The
    // window is now the single point 0, and x lies on it, so the default does not apply.
    updater->execute();
    EXPECT_EQ(out(), 10.0f) << "equal thresholds give the minimum, not a division by zero";
}

TEST_F(ZKPropertyUpdaterTest, UnnamedInputsBindTheirConstantsUnlessTheTableNamesThem)
{
    // No inputs are named, so scale and source both come from the built-in constants.
    std::unique_ptr<IZKAction> const scaler = build(ZKFloatScalerPropertyUpdaterFactory(), {});
    scaler->execute();
    EXPECT_EQ(out(), 0.0f) << "0.333 times 0";
    std::unique_ptr<IZKAction> const interpolation =
        build(ZKFloatInterpolationPropertyUpdaterFactory(), {{kInterpolantToken, "X"}});
    set("X", 1.0f);
    // "X" is set only after the build, and that order is the point of the test: the interpolant
    // was bound while the table had no such variable. Setting it earlier would bind the variable
    // instead.
    interpolation->execute();
    EXPECT_EQ(out(), 484.0f) << "bound when \"X\" was missing";
    mTable->setProperty(ZKPropertyConstant::kZeroPropertyKey, 3.0f, kAllocBucketGeneral);
    // A new scaler is needed because inputs are bound at build time. With the "zero" key now in
    // the table, 3 * 3 gives 9; had the scale kept its own constant, the result would be about 1.
    std::unique_ptr<IZKAction> const fromZero = build(ZKFloatScalerPropertyUpdaterFactory(), {});
    fromZero->execute();
    EXPECT_EQ(out(), 9.0f) << "the table's \"zero\" gives both inputs";
}

TEST_F(ZKPropertyUpdaterTest, WithoutTableOrTargetNothingIsBuiltAndADeadTableIsLeftAlone)
{
    // An empty description carries no table reference, so there is nothing to look the target up
    // in.
    EXPECT_EQ(ZKFloatScalerPropertyUpdaterFactory().create(newMap()), nullptr);
    mTable->removeProperty(key("Out"));
    EXPECT_EQ(build(ZKFloatScalerPropertyUpdaterFactory(), {}), nullptr);
    set("Out", 1.0f);
    std::unique_ptr<IZKAction> const updater = build(ZKFloatScalerPropertyUpdaterFactory(), {});
    // Drops the fixture's reference while the updater still lives. From here on out() and set()
    // must not be called, as they go through mTable. There is nothing left to compare, so the test
    // passes if execute() returns normally.
    mTable = nullptr;
    updater->execute();
}

// The animal AI changes its tables while their updaters live: removing or re-typing a bound input
// makes it read as its constant, and a removed target is left alone, with nothing read or written
// through freed values.
TEST_F(ZKPropertyUpdaterTest, VariablesRemovedOrRetypedWhileTheUpdaterLivesAreNotReadThroughFreedMemory)
{
    set("Scale", 2.0f);
    set("Source", 5.0f);
    std::unique_ptr<IZKAction> const scaler = build(
        ZKFloatScalerPropertyUpdaterFactory(), {{kScaleValueToken, "Scale"}, {kSourceValueToken, "Source"}});
    scaler->execute();
    EXPECT_EQ(out(), 10.0f);

    // The updater stays the same from here to the end; only the table changes under it. Source is
    // still 5, so the expected value is 0.333 * 5, about 1.665.
    mTable->removeProperty(key("Scale"));
    scaler->execute();
    EXPECT_FLOAT_EQ(out(), 0.333f * 5.0f) << "the removed scale reads as its constant";
    // The same key now holds an int. It is not converted: 0.333 * 7 would be about 2.3, while the
    // expected 0 comes from the source constant.
    mTable->setProperty(key("Source"), 7, kAllocBucketGeneral);
    scaler->execute();
    EXPECT_EQ(out(), 0.0f) << "a source that is no float any more reads as its constant";
    set("Scale", 3.0f);
    set("Source", 1.0f);
    // Both inputs are floats again and the updater picks them up without being rebuilt: 3 * 1.
    scaler->execute();
    EXPECT_EQ(out(), 3.0f) << "variables set again are read again";

    mTable->removeProperty(key("Out"));
    scaler->execute();
    // A checked pointer is used because a plain read could not tell a missing variable from one
    // that holds a default value.
    EXPECT_EQ(mTable->getCheckedPointer<float>(key("Out")), nullptr) << "a removed target is not made again";
    mTable->setProperty(key("Out"), 1, kAllocBucketGeneral);
    // The inputs would give 3, so finding the int 1 afterwards shows that the write was skipped
    // rather than converted.
    scaler->execute();
    EXPECT_EQ(mTable->getInt(key("Out")), 1) << "a target of another type is not written";
}

// Leaves its running count in the map it is given, so a test can see both how often it ran and
// that it was handed the right table.
class CountingOperator final : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override { map.setProperty(key("Runs"), ++runs, kAllocBucketGeneral); }
    int runs = 0;
};

TEST_F(ZKPropertyUpdaterTest, TheActivatorRunsItsOperatorAtEveryUpdate)
{
    ZKURefCountedPtr<CountingOperator> const op(new CountingOperator);
    ZKActivatorWithUpdater activator(new ZKInvokePropertyMapOperatorUpdater(op, *mTable));
    // The expected count of 2 matches the two update() calls, the second of which comes after
    // deactivate(). Reading "Runs" from mTable rather than the operator's own counter also proves
    // which map was passed.
    activator.activate();
    activator.update();
    activator.deactivate();
    activator.update();
    EXPECT_EQ(mTable->getInt(key("Runs")), 2);
}
} // namespace
