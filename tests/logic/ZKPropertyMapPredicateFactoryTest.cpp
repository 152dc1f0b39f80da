/*
 * Checks the factory that turns a description map into a predicate, and the results of the
 * predicates it builds. Each table row pairs a Fill that writes the description with a Fill that
 * writes the checked maps, plus the expected results in order. One parameterised test runs a row:
 * describe, fill two maps, build the predicate, then check. The fixture is new for every row, so
 * the random draws start over. A separate test looks at where countdowns store their counters.
 */
#include "logic/ZKPropertyMapPredicateFactory.h"

#include "core/math/IZKURandom.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// Draws 0, 0.5 and 1 in turn, so that the ends of the range are drawn too.
class CyclingRandom final : public IZKURandom
{
public:
    int getRandomInteger() const override { return 0; }
    // Chance rows depend on this order: with a chance of 0, the draws 0, 0.5 and 1 give true,
    // false, false, so a draw equal to the chance passes.
    float getRandomFloat() const override { return kDraws[mNext++ % 3]; }
    int getRandomInteger(int a, int) const override { return a; }
    float getRandomFloat(float a, float) const override { return a; }
    int chooseIndex(unsigned long) const override { return 0; }

private:
    static constexpr float kDraws[] = {0.0f, 0.5f, 1.0f};
    // Mutable because the interface's draw methods are const, yet each draw has to move on.
    mutable unsigned int mNext = 0;
};

using Fill = std::function<void(IZKPropertyMap&)>;

// One table row. The describe step fills the description map, and an empty checks list means that
// the factory must return null.
struct PredicateCase
{
    char const* name;
    Fill describe;
    // Applied to both checked maps.
    Fill fill;
    // In order: which map is checked and what the check gives. None: no predicate is built.
    std::vector<std::pair<int, bool>> checks;
};

// Returns a Fill that writes one property and then runs the next Fill, so nested calls write from
// the outside in.
template <class T> Fill set(ZKPropertyKey const& key, T const& value, Fill then = nullptr)
{
    // Captures copies, because the Fill runs long after the arguments, often temporaries, are
    // gone.
    return [=](IZKPropertyMap& map)
    {
        map.setProperty(key, value, kAllocBucketGeneral);
        // A default-made Fill is empty, and calling an empty std::function throws.
        if (then)
        {
            then(map);
        }
    };
}
// Starts a description with its predicate kind; the rest of the keys follow through the chained
// Fill.
Fill kind(char const* name, Fill then = nullptr)
{
    return set(kPredicateTypeToken, ZKStringToken(name), std::move(then));
}
// A Fill that does nothing, rather than a null one, because the test calls fill without testing it
// first.
Fill nothing()
{
    return [](IZKPropertyMap&) {};
}

constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// One check on map 0 is enough for predicates whose result depends on the map's content alone.
std::vector<std::pair<int, bool>> const kPass{{0, true}};
std::vector<std::pair<int, bool>> const kFail{{0, false}};
std::vector<std::pair<int, bool>> const kNone{};

// A range from 1 to 1, so that a single float lies inside it. The extra Fill runs last, after both
// limits are written.
Fill unitRange(Fill then = nullptr)
{
    return kind("FloatRange", set(kPropertyKeyToken, kSpeedToken,
                                  set(kMinValueToken, 1.0f, set(kMaxValueToken, 1.0f, std::move(then)))));
}
// Names no limits, which leaves the range open to every finite float; infinity and NaN still fail.
Fill speedRange()
{
    return kind("FloatRange", set(kPropertyKeyToken, kSpeedToken));
}
// Compares the values stored under two keys; the outcome is the result wanted when they match. Two
// absent values count as equal, one absent value does not.
Fill matchSpeeds(bool outcome)
{
    return kind("MatchTwoProperties",
                set(kFirstPropertyKeyToken, kMinSpeedToken,
                    set(kSecondPropertyKeyToken, kMaxSpeedToken, set(kBoolValueToken, outcome))));
}
// The expected value 2 sits in the description under the tested key itself. With outcome false the
// result flips, so a map without a speed passes.
Fill speedIsTwo(bool outcome)
{
    return kind("PropertyMatch",
                set(kPropertyKeyToken, kSpeedToken, set(kSpeedToken, 2.0f, set(kBoolValueToken, outcome))));
}

// Built on first use: the keys are other files' statics.
std::vector<PredicateCase> const& cases()
{
    // Worked rows: 1.0000001f rounds to the first float above 1, so it is the nearest value that
    // the unit range must refuse. A minimum key replaces the fixed minimum only if the checked map
    // holds it: a speed of 0.5 fails against 1 but passes once kMinSpeedToken holds 0.25. A
    // countdown of 3 gives its result on checks 3 and 6 of the same map. In
    // CountdownCountsEachMapApart, map 0 therefore passes on the fourth check overall and map 1 on
    // the sixth, each being that map's third.
    static std::vector<PredicateCase> const sCases{
        {"RangeAcceptsItsOnlyValue", unitRange(), set(kSpeedToken, 1.0f), kPass},
        {"RangeRejectsTheNextFloat", unitRange(), set(kSpeedToken, 1.0000001f), kFail},
        {"OpenRangeAcceptsTheLowestFloat", speedRange(), set(kSpeedToken, kLowest), kPass},
        {"OpenRangeRejectsInfinity", speedRange(), set(kSpeedToken, kInfinity), kFail},
        {"RangeRejectsNaN", speedRange(), set(kSpeedToken, kNaN), kFail},
        {"RangeFailsWithoutTheValue", speedRange(), nothing(), kFail},
        {"AbsentMinimumKeyFallsBackToTheMinimum", unitRange(set(kMinValueKeyToken, kMinSpeedToken)),
         set(kSpeedToken, 0.5f), kFail},
        {"PresentMinimumKeyOverridesTheMinimum", unitRange(set(kMinValueKeyToken, kMinSpeedToken)),
         set(kSpeedToken, 0.5f, set(kMinSpeedToken, 0.25f)), kPass},
        {"RangeWithoutTestedKeyBuildsNothing", kind("FloatRange", set(kMinValueToken, 1.0f)), nothing(),
         kNone},
        {"BoolTestOfFalsePassesWithoutTheKey",
         kind("BoolTest", set(kPropertyKeyToken, kNeedsToBeClampedToken, set(kBoolValueToken, false))),
         nothing(), kPass},
        {"BoolTestOfTrueFailsWithoutTheKey", kind("BoolTest", set(kPropertyKeyToken, kNeedsToBeClampedToken)),
         nothing(), kFail},
        {"BoolTestOfTruePassesOnTrue", kind("BoolTest", set(kPropertyKeyToken, kNeedsToBeClampedToken)),
         set(kNeedsToBeClampedToken, true), kPass},
        {"BoolTestWithoutTestedKeyBuildsNothing", kind("BoolTest"), nothing(), kNone},
        {"MatchPassesOnTheExpectedValue", speedIsTwo(true), set(kSpeedToken, 2.0f), kPass},
        {"MatchFailsOnAnotherValue", speedIsTwo(true), set(kSpeedToken, 3.0f), kFail},
        {"MatchFailsWithoutTheValue", speedIsTwo(true), nothing(), kFail},
        {"MismatchExpectedPassesWithoutTheValue", speedIsTwo(false), nothing(), kPass},
        {"MatchWithoutExpectedValueBuildsNothing", kind("PropertyMatch", set(kPropertyKeyToken, kSpeedToken)),
         nothing(), kNone},
        {"TwoAbsentPropertiesMatch", matchSpeeds(true), nothing(), kPass},
        {"TwoAbsentPropertiesAreNoMismatch", matchSpeeds(false), nothing(), kFail},
        {"OneAbsentPropertyIsAMismatch", matchSpeeds(true), set(kMinSpeedToken, 1.0f), kFail},
        {"TwoEqualPropertiesMatch", matchSpeeds(true), set(kMinSpeedToken, 1.0f, set(kMaxSpeedToken, 1.0f)),
         kPass},
        {"TwoPropertyMatchWithoutSecondKeyBuildsNothing",
         kind("MatchTwoProperties", set(kFirstPropertyKeyToken, kMinSpeedToken)), nothing(), kNone},
        {"CountdownPassesOnEachPeriodsLastCheck",
         kind("Countdown", set(kIntValueToken, 3)),
         nothing(),
         {{0, false}, {0, false}, {0, true}, {0, false}, {0, false}, {0, true}}},
        {"CountdownCountsEachMapApart",
         kind("Countdown", set(kIntValueToken, 3)),
         nothing(),
         {{0, false}, {1, false}, {0, false}, {0, true}, {1, false}, {1, true}}},
        {"CountdownOfZeroAlwaysGivesTheResult",
         kind("Countdown", set(kIntValueToken, 0)),
         nothing(),
         {{0, true}, {0, true}, {0, true}}},
        {"CountdownOfOneAlwaysGivesTheResult",
         kind("Countdown", set(kIntValueToken, 1, set(kBoolValueToken, false))),
         nothing(),
         {{0, false}, {0, false}, {0, false}}},
        {"CountdownOfTheLowestPeriodAlwaysGivesTheResult",
         kind("Countdown", set(kIntValueToken, std::numeric_limits<int>::min())),
         nothing(),
         {{0, true}, {0, true}}},
        {"CountdownWithoutPeriodBuildsNothing", kind("Countdown"), nothing(), kNone},
        {"HasPropertyPasses", kind("HasProperty", set(kPropertyKeyToken, kSpeedToken)),
         set(kSpeedToken, 0.0f), kPass},
        {"HasPropertyFails", kind("HasProperty", set(kPropertyKeyToken, kSpeedToken)), nothing(), kFail},
        {"CertainChanceAlwaysPasses",
         kind("Random", set(kChanceToHitToken, 1.0f)),
         nothing(),
         {{0, true}, {0, true}, {0, true}}},
        {"NoChancePassesOnlyOnADrawOfZero",
         kind("Random", set(kChanceToHitToken, 0.0f)),
         nothing(),
         {{0, true}, {0, false}, {0, false}}},
        {"NegativeChanceNeverPasses",
         kind("Random", set(kChanceToHitToken, -0.1f)),
         nothing(),
         {{0, false}, {0, false}, {0, false}}},
        {"RandomWithoutChanceBuildsNothing", kind("Random"), nothing(), kNone},
        {"KindNamesMatchCase", kind("floatrange", set(kPropertyKeyToken, kSpeedToken)), nothing(), kNone},
        {"NoKindBuildsNothing", set(kPropertyKeyToken, kSpeedToken), nothing(), kNone},
    };
    return sCases;
}

class ZKPropertyMapPredicateFactoryTest : public PropertyMapTest,
                                          public ::testing::WithParamInterface<PredicateCase>
{
protected:
    // The generator and the random source come before the factory, because members are initialised
    // in declaration order and the factory's constructor takes both.
    ZKUGUIDGenerator mGuids{0x7FFFFFFF};
    CyclingRandom mRandom;
    ZKPropertyMapPredicateFactory mFactory{mGuids, mRandom};
};

TEST_P(ZKPropertyMapPredicateFactoryTest, ChecksAsDescribed)
{
    PredicateCase const& c = GetParam();
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    c.describe(*description);
    // Two separate maps with equal content, so that a row can show state being kept per map.
    ZKURefCountedPtr<IZKPropertyMap> const maps[] = {newMap(), newMap()};
    for (auto const& map : maps)
    {
        c.fill(*map);
    }
    ZKURefCountedPtr<IZKPropertyMapPredicate> const predicate =
        mFactory.createPropertyMapPredicate(*description);
    // Stops the test on a mismatch, since the loop below would otherwise call through a null
    // pointer. Rows without checks end here, having shown that nothing was built.
    ASSERT_EQ(predicate.get() != nullptr, !c.checks.empty());
    // The checks share one predicate and run in listed order, because countdown and random results
    // depend on the checks before them.
    for (std::size_t i = 0; i < c.checks.size(); ++i)
    {
        auto const [map, expected] = c.checks[i];
        EXPECT_EQ(predicate->check(*maps[map]), expected) << "check " << i;
    }
}

// GoogleTest evaluates cases() when it registers the tests during its initialisation, after the
// static keys exist. The row names become test name suffixes, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ZKPropertyMapPredicateFactoryTest, ::testing::ValuesIn(cases()),
                         [](auto const& info) { return info.param.name; });

// Runs once without a parameter, so it must not call GetParam().
TEST_F(ZKPropertyMapPredicateFactoryTest, CountdownsKeepTheirCountersInTheCheckedMap)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    kind("Countdown", set(kIntValueToken, 2))(*description);
    ZKURefCountedPtr<IZKPropertyMapPredicate> const first = mFactory.createPropertyMapPredicate(*description);
    ZKURefCountedPtr<IZKPropertyMapPredicate> const second =
        mFactory.createPropertyMapPredicate(*description);
    ZKURefCountedPtr<IZKPropertyMap> const checked = newMap();
    // Starting from an empty map makes the size of 1 further down count just what the first check
    // added.
    EXPECT_EQ(checked->size(), 0u);

    EXPECT_FALSE(first->check(*checked));
    // The first check creates the map of counters under this key, as the checked map's single new
    // property.
    EXPECT_NE((*checked)[kGUIDMapToken].getBaseValue(), nullptr);
    EXPECT_EQ(checked->size(), 1u);
    // The second predicate has a counter of its own in the same map.
    EXPECT_FALSE(second->check(*checked));
    // Second check of a period of 2, so it passes. With one shared counter, the second predicate's
    // first check above would already have passed.
    EXPECT_TRUE(first->check(*checked));
    EXPECT_TRUE(second->check(*checked));
}
} // namespace
