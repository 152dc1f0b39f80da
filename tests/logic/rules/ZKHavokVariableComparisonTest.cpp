/*
 * Checks comparisons that fetch a variable from a behavior graph and pass it to a float
 * comparison, here "greater than 3". The fake graph's values change between calls, which shows
 * that they are read at each compare() and not kept from construction. The factory is tried only
 * with descriptions that lead to no live entity.
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKHavokVariableComparisonFactory.h"

#include "entity/EntityFakes.h"

#include <memory>

namespace
{
class ZKHavokVariableComparisonTest : public ComparisonTest
{
protected:
    ZKHavokVariableComparisonTest() { mGraph->floats["Speed"] = 4.0f; }
    ZKFloatComparison* greaterThanThree() const
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kArithmeticTestTypeToken, kTestGreaterThan, kAllocBucketGeneral);
        description->setProperty(kTestValueFloatToken, 3.0f, kAllocBucketGeneral);
        return new ZKFloatComparison(description, nullptr, mTime);
    }

    ZKURefCountedPtr<FakeBehaviorComponent> mGraph{new FakeBehaviorComponent};
};

TEST_F(ZKHavokVariableComparisonTest, ReadsTheGraphVariableAtEachCheck)
{
    ZKHavokFloatComparison speed(mGraph, ZKStringToken("Speed"), greaterThanThree());
    EXPECT_TRUE(speed.compare());
    mGraph->floats["Speed"] = 2.0f;
    EXPECT_FALSE(speed.compare());

    ZKHavokIntComparison count(mGraph, ZKStringToken("Count"), greaterThanThree());
    // The int goes through the same float test: 5 > 3 holds.
    mGraph->ints["Count"] = 5;
    EXPECT_TRUE(count.compare());
    mGraph->ints.clear();
    ZKHavokIntComparison missing(mGraph, ZKStringToken("Count"), greaterThanThree());
    EXPECT_FALSE(missing.compare()) << "an unreadable int tests 0";
}

TEST_F(ZKHavokVariableComparisonTest, WithoutALiveEntityNothingIsBuilt)
{
    ZKHavokFloatComparisonFactory factory(mTime);
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    EXPECT_EQ(factory.create(description), nullptr);
    // The first description named no entity; this one has a GUID but no manager to find it in.
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(3, nullptr));
    EXPECT_EQ(factory.create(description), nullptr);
}
} // namespace
