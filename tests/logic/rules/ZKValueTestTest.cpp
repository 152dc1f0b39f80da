/*
 * Checks float, int, bool and string-token tests, both as comparisons that are handed a value and
 * as dynamic ones that look their variable up in a table. A test fills a property map with the
 * kind of test, the expected value and the threshold flag, builds a comparison from it and checks
 * results while moving the fixture's clock. Directly built comparisons work on a last value that
 * the test owns and passes in again at each check. Dynamic ones go through a factory, need the
 * table written into their description, and read that table again on every compare().
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKBoolComparison.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/rules/ZKDynamicComparisonFactory.h"
#include "logic/rules/ZKDynamicStringComparisonFactory.h"
#include "logic/rules/ZKFloatComparison.h"

#include <memory>

namespace
{
ZKPropertyKey const kLevel{ZKStringToken("Level")};
ZKPropertyKey const kValueLimit{ZKStringToken("Limit")};

class ZKValueTestTest : public ComparisonTest
{
protected:
    // Returns a fresh map on each call, with neither table nor variable in it, so it can go
    // straight to ZKFloatComparison or be completed by dynamic().
    ZKURefCountedPtr<IZKPropertyMap> floatTest(eArithmeticTestType test, float threshold,
                                               bool thresholdMode) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kArithmeticTestTypeToken, test, kAllocBucketGeneral);
        description->setProperty(kTestValueFloatToken, threshold, kAllocBucketGeneral);
        description->setProperty(kThresholdTestToken, thresholdMode, kAllocBucketGeneral);
        return description;
    }
    // Writes the type, the variable and the table into the caller's own map, not into a copy. The
    // same map can therefore be given to mManager again later, as DynamicComparisonsNeedALiveTable
    // does. The result can be null, and the caller owns it.
    std::unique_ptr<IZKComparison> dynamic(ZKComparisonFactoryTypes::eFactoryTypes type,
                                           ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        description->setProperty(kComparisonTypeToken, type, kAllocBucketGeneral);
        description->setProperty(kVariableToTestToken, kLevel, kAllocBucketGeneral);
        ZKVariableTableRef::write(*description, mTable.get());
        return std::unique_ptr<IZKComparison>(mManager.create(description));
    }
    // Each factory is registered under the type that dynamic() writes, which is how mManager finds
    // it. The string factory is not registered here; its test calls it directly.
    void SetUp() override
    {
        mManager.addFactory(ZKComparisonFactoryTypes::kDynamicBoolComparison,
                            new ZKDynamicBoolComparisonFactory(mTime));
        mManager.addFactory(ZKComparisonFactoryTypes::kDynamicFloatComparison,
                            new ZKDynamicFloatComparisonFactory(mTime));
        mManager.addFactory(ZKComparisonFactoryTypes::kDynamicIntComparison,
                            new ZKDynamicIntComparisonFactory(mTime));
    }

    // Each dynamic comparison reads from this table. One test replaces the pointer with an empty
    // one to let the table die.
    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
    ZKComparisonFactoryManager mManager;
};

TEST_F(ZKValueTestTest, FloatTestsCompareAndInThresholdModePassOnlyOnTheCrossing)
{
    // values[i] is expected to give results[i], so both lists must have the same length. The order
    // matters too, as the last value is carried from one check to the next.
    struct Case
    {
        eArithmeticTestType test;
        bool thresholdMode;
        std::vector<float> values;
        std::vector<bool> results;
    };
    // The limit is 3 throughout. In threshold mode 2, 4, 4 passes only at the first 4, because by
    // the second one the last value is already above the limit. In 2, 3, 3, 1, 5 the drop to 1
    // arms the test again, so 5 passes. The equal test has a tolerance: 3.005 still equals 3,
    // while 3.01 does not.
    Case const cases[] = {
        {kTestGreaterThan, false, {2, 4, 4}, {false, true, true}},
        {kTestGreaterThan, true, {2, 4, 4}, {false, true, false}},
        {kTestGreaterThanOrEqual, true, {2, 3, 3, 1, 5}, {false, true, false, false, true}},
        {kTestLessThan, false, {2, 3, 4}, {true, false, false}},
        {kTestLessThanOrEqual, true, {4, 3, 2}, {false, true, false}},
        {kTestEqual, false, {3.005f, 3.01f}, {true, false}},
        {kTestEqual, true, {2, 3, 3}, {false, true, false}},
        {kTestNotEqual, false, {2, 4}, {false, false}},
        // "No value" fails and leaves the remembered value: 4 is still a crossing from 2.
        {kTestGreaterThan, true, {2, -999.9f, 4}, {false, false, true}},
    };
    for (Case const& c : cases)
    {
        // Every case gets its own comparison and a last value of 0, so nothing carries over from
        // the case before.
        ZKFloatComparison test(floatTest(c.test, 3.0f, c.thresholdMode), nullptr, mTime);
        float last = 0.0f;
        for (std::size_t i = 0; i < c.values.size(); ++i)
        {
            // Keeps the time between checks far below the 500 that the next test finds to be the
            // limit, so that a threshold case cannot fail by being checked too late.
            advance(16);
            EXPECT_EQ(test.compareValue(c.values[i], last), c.results[i]) << c.test << " check " << i;
        }
    }
}

// The limit is probed from both sides: a gap of 501 drops the old last value, a gap of exactly 500
// keeps it.
TEST_F(ZKValueTestTest, AThresholdTestUncheckedForLongerThanTheResetTimeCannotPass)
{
    advance(16);
    ZKFloatComparison test(floatTest(kTestGreaterThan, 3.0f, true), nullptr, mTime);
    float last = 2.0f;
    EXPECT_FALSE(test.compareValue(2.0f, last));
    advance(501);
    // 4 is above 3 and the last value was 2, so this would be a crossing but for the gap. The
    // check stores 4 without passing.
    EXPECT_FALSE(test.compareValue(4.0f, last)) << "the baseline became the current value";
    EXPECT_EQ(last, 4.0f);
    advance(500);
    // Fails because 2 is not above 3, and brings the last value back down so that the next check
    // has something to cross from.
    EXPECT_FALSE(test.compareValue(2.0f, last));
    advance(500);
    EXPECT_TRUE(test.compareValue(4.0f, last)) << "exactly the reset time still counts";
}

TEST_F(ZKValueTestTest, ANamedThresholdInTheTableOverridesTheConstantAndFollowsTheVariable)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = floatTest(kTestGreaterThan, 3.0f, false);
    // Only the name is stored in the description. The limit itself is looked up in the table at
    // each check, which is why one comparison follows the changes below without being rebuilt.
    description->setProperty(kTestValueNameToken, kValueLimit, kAllocBucketGeneral);
    ZKFloatComparison test(description, mTable.get(), mTime);
    float last = 0.0f;
    EXPECT_TRUE(test.compareValue(4.0f, last)) << "no variable: the constant";
    mTable->setProperty(kValueLimit, 10.0f, kAllocBucketGeneral);
    EXPECT_FALSE(test.compareValue(4.0f, last));
    // With the limit at 1 the value 2 passes, though it would fail against the constant 3, so the
    // pass can only come from the table.
    mTable->setProperty(kValueLimit, 1.0f, kAllocBucketGeneral);
    EXPECT_TRUE(test.compareValue(2.0f, last));
}

TEST_F(ZKValueTestTest, BoolTestsMatchTheExpectedValueAndInThresholdModeItsArrival)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kTestValueBoolToken, true, kAllocBucketGeneral);
    ZKBoolComparison plain(description, mTime);
    bool last = false;
    // Without the threshold flag a repeated true passes again, and the clock need not move between
    // the checks.
    EXPECT_TRUE(plain.compareValue(true, last));
    EXPECT_TRUE(plain.compareValue(true, last));
    EXPECT_FALSE(plain.compareValue(false, last));

    ZKURefCountedPtr<IZKPropertyMap> const threshold = newMap();
    threshold->setProperty(kTestValueBoolToken, true, kAllocBucketGeneral);
    threshold->setProperty(kThresholdTestToken, true, kAllocBucketGeneral);
    advance(16);
    ZKBoolComparison crossing(threshold, mTime);
    // The crossing test needs a last value that differs from the expected true, and the checks
    // above shared this variable.
    last = false;
    EXPECT_FALSE(crossing.compareValue(false, last));
    advance(16);
    EXPECT_TRUE(crossing.compareValue(true, last));
    advance(16);
    EXPECT_FALSE(crossing.compareValue(true, last));
}

TEST_F(ZKValueTestTest, DynamicComparisonsReadTheirVariableAtEachCheck)
{
    // The int comparison takes its expected value as a float, so the integer variable is compared
    // as a float.
    ZKURefCountedPtr<IZKPropertyMap> const asInt = floatTest(kTestEqual, 3.0f, false);
    mTable->setProperty(kLevel, 3, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const intTest =
        dynamic(ZKComparisonFactoryTypes::kDynamicIntComparison, asInt);
    ASSERT_NE(intTest, nullptr);
    EXPECT_TRUE(intTest->compare()) << "3 tests as 3.0";
    mTable->setProperty(kLevel, 4, kAllocBucketGeneral);
    EXPECT_FALSE(intTest->compare());

    // The key changes from int to float here. intTest still reads the same key, and its check
    // further down relies on the type being different.
    mTable->removeProperty(kLevel);
    mTable->setProperty(kLevel, 4.0f, kAllocBucketGeneral);
    // Built while the variable is 4, which becomes its last value. The first check sees 4 again
    // and fails; the later 1 is below 3 and so crosses.
    std::unique_ptr<IZKComparison> const floatCrossing =
        dynamic(ZKComparisonFactoryTypes::kDynamicFloatComparison, floatTest(kTestLessThan, 3.0f, true));
    advance(16);
    EXPECT_FALSE(floatCrossing->compare()) << "the last value starts as the variable's";
    mTable->setProperty(kLevel, 1.0f, kAllocBucketGeneral);
    advance(16);
    EXPECT_TRUE(floatCrossing->compare());
    EXPECT_FALSE(intTest->compare()) << "a variable of another type fails";

    mTable->removeProperty(kLevel);
    EXPECT_FALSE(floatCrossing->compare()) << "a missing variable fails";

    ZKURefCountedPtr<IZKPropertyMap> const flag = newMap();
    flag->setProperty(kTestValueBoolToken, true, kAllocBucketGeneral);
    mTable->setProperty(kLevel, true, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const boolTest =
        dynamic(ZKComparisonFactoryTypes::kDynamicBoolComparison, flag);
    EXPECT_TRUE(boolTest->compare());
}

TEST_F(ZKValueTestTest, DynamicComparisonsNeedALiveTable)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = floatTest(kTestEqual, 0.0f, false);
    mTable->setProperty(kLevel, 0.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const built =
        dynamic(ZKComparisonFactoryTypes::kDynamicFloatComparison, description);
    ASSERT_TRUE(built->compare());

    // Drops the fixture's reference. The checks below expect the table to be gone, so neither the
    // description nor the comparison may keep it alive.
    mTable = ZKURefCountedPtr<IZKPropertyMap>();
    EXPECT_FALSE(built->compare()) << "the table is gone";
    // Uses the description that dynamic() completed earlier, so the type and variable are still
    // there and only the table is missing.
    std::unique_ptr<IZKComparison> const again(mManager.create(description));
    EXPECT_EQ(again, nullptr) << "the cached description names a dead table: nothing to read";

    // Here a table was never written, in contrast to the one above that was written and then died.
    ZKURefCountedPtr<IZKPropertyMap> const noTable = floatTest(kTestEqual, 0.0f, false);
    noTable->setProperty(kComparisonTypeToken, ZKComparisonFactoryTypes::kDynamicFloatComparison,
                         kAllocBucketGeneral);
    EXPECT_EQ(mManager.create(noTable), nullptr);
}
} // namespace

namespace
{
// The token to leave is Idle. Run passes since the last value was Idle; Run again and then Walk
// fail, because the last value already differed from Idle.
TEST_F(ZKValueTestTest, ADynamicStringInNotEqualThresholdModePassesOnceOnLeavingTheToken)
{
    ZKDynamicStringComparisonFactory factory(mTime);
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kVariableToTestToken, kLevel, kAllocBucketGeneral);
    description->setProperty(kTestValueStringToken, ZKStringToken("Idle"), kAllocBucketGeneral);
    description->setProperty(kNotEqualTestToken, true, kAllocBucketGeneral);
    description->setProperty(kThresholdTestToken, true, kAllocBucketGeneral);
    EXPECT_EQ(factory.create(description), nullptr) << "no table";

    mTable->setProperty(kLevel, ZKStringToken("Idle"), kAllocBucketGeneral);
    // The factory refused this same description a moment ago, so the table is the one thing it
    // lacked.
    ZKVariableTableRef::write(*description, mTable.get());
    std::unique_ptr<IZKComparison> const leaves(factory.create(description));
    advance(16);
    EXPECT_FALSE(leaves->compare());
    mTable->setProperty(kLevel, ZKStringToken("Run"), kAllocBucketGeneral);
    advance(16);
    EXPECT_TRUE(leaves->compare());
    advance(16);
    EXPECT_FALSE(leaves->compare());
    mTable->setProperty(kLevel, ZKStringToken("Walk"), kAllocBucketGeneral);
    advance(16);
    EXPECT_FALSE(leaves->compare()) << "still away from the token";
}
} // namespace
