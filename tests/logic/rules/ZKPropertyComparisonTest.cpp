/*
 * Each test fills a description map, has a factory turn it into a comparison, then changes
 * variables in fake source maps and checks what compare() returns. Comparisons read their
 * variables at every compare(), so most tests build once and call it repeatedly, while the choice
 * of source is settled at build time. The fixture owns the source maps, the entity registry and
 * the error recorder, which the factories take as constructor arguments and which outlive the
 * comparisons built in a test.
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKGameStatePropertyComparisonFactory.h"
#include "logic/rules/ZKPropertyComparisonFactory.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "property/keys/ZKUPropKeys.h"

#include <cmath>
#include <map>
#include <memory>

namespace
{
ZKPropertyKey const kA{ZKStringToken("A")};
ZKPropertyKey const kB{ZKStringToken("B")};

// Stands in for the game's data sources. A source without an entry gives null, which lets a test
// present a source that has no variables at all, as opposed to one whose map merely lacks the key.
class FakeSources final : public IZKDataSourceContainer
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const override
    {
        auto const found = maps.find(source);
        return found != maps.end() ? ZKURefCountedConstPtr<IZKPropertyMap>(found->second) : nullptr;
    }
    std::map<ZKDataSourceType, ZKURefCountedPtr<IZKPropertyMap>> maps;
};

class RecordingErrors final : public IZKErrorHandler
{
public:
    // The text is copied into a std::string, so a report stays readable after the caller's buffer
    // is gone.
    void report(char const* text) override { reports.emplace_back(text); }
    std::vector<std::string> reports;
};

class ZKPropertyComparisonTest : public ComparisonTest
{
protected:
    ZKPropertyComparisonTest()
    {
        // Only these three sources get a map. Challenge stays out on purpose: the game state test
        // uses it as the source for which getData() gives null.
        for (ZKDataSourceType source :
             {kDataSourceTypeGlobal, kDataSourceTypeSetting, kDataSourceTypeAnimal02})
        {
            mSources.maps[source] = newMap();
        }
    }
    // Call this only with a source the constructor filled. For another one, operator[] would
    // insert a null pointer, which is then dereferenced.
    IZKPropertyMap& variables(ZKDataSourceType source) { return *mSources.maps[source]; }
    template <class T>
    std::unique_ptr<IZKComparison> build(ZKPropertyKey const& valueKey,
                                         ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        // The factory is gone when this returns, so the comparison has to work without it. A null
        // result means the description was refused.
        ZKPropertyComparisonFactory<T> factory(valueKey, mSources, mRegistry, mErrors);
        return std::unique_ptr<IZKComparison>(factory.create(description));
    }
    // Gives the smallest description that builds: just the variable's key. With no source the
    // variable is read from Global, with no test type the test is equality, and with no constant
    // the right side is zero, false or empty.
    ZKURefCountedPtr<IZKPropertyMap> onVariable(ZKPropertyKey const& key) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kPropertyKeyToken, key, kAllocBucketGeneral);
        return description;
    }

    FakeSources mSources;
    ZKEntityDataSourceRegistry mRegistry;
    RecordingErrors mErrors;
};

TEST_F(ZKPropertyComparisonTest, ComparesTheVariableOnTheLeftWithTheConstant)
{
    struct Case
    {
        eArithmeticTestType test;
        int variable;
        bool result;
    };
    // The constant is 3 throughout and the variable stands on the left, so less-than with 2 means
    // 2 < 3 and passes. Swapped operands would fail that row. The last row casts 9 into the enum:
    // it must give false although 3 equals 3, which shows that an unknown test does not fall back
    // to equality.
    Case const cases[] = {
        {kTestLessThan, 2, true},        {kTestLessThan, 3, false},
        {kTestLessThanOrEqual, 3, true}, {kTestEqual, 3, true},
        {kTestEqual, 4, false},          {kTestGreaterThanOrEqual, 2, false},
        {kTestGreaterThan, 4, true},     {kTestNotEqual, 4, true},
        {kTestNotEqual, 3, false},       {static_cast<eArithmeticTestType>(9), 3, false},
    };
    for (Case const& c : cases)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = onVariable(kA);
        description->setProperty(kIntValueToken, 3, kAllocBucketGeneral);
        description->setProperty(kArithmeticTestTypeToken, c.test, kAllocBucketGeneral);
        variables(kDataSourceTypeGlobal).setProperty(kA, c.variable, kAllocBucketGeneral);
        EXPECT_EQ(build<int>(kIntValueToken, description)->compare(), c.result)
            << c.test << " " << c.variable;
    }
}

TEST_F(ZKPropertyComparisonTest, DefaultsTestEqualityAgainstZero)
{
    // Built while kA is absent and used for all three checks. Absent reads as false and equals the
    // default constant false; setting true makes the same object fail, so it looks the variable up
    // anew each time.
    std::unique_ptr<IZKComparison> const flag = build<bool>(kBoolValueToken, onVariable(kA));
    EXPECT_TRUE(flag->compare()) << "absent variable";
    variables(kDataSourceTypeGlobal).setProperty(kA, true, kAllocBucketGeneral);
    EXPECT_FALSE(flag->compare());
    variables(kDataSourceTypeGlobal).setProperty(kA, false, kAllocBucketGeneral);
    EXPECT_TRUE(flag->compare());

    ZKURefCountedPtr<IZKPropertyMap> const tenth = onVariable(kB);
    tenth->setProperty(kFloatValueToken, 0.1f, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const exact = build<float>(kFloatValueToken, tenth);
    // The volatile makes the division happen at run time instead of being folded by the compiler.
    // The result lies about 0.000000015 above 0.1f, a gap that a comparison with a tolerance would
    // miss.
    volatile float computed = 0.7f;
    variables(kDataSourceTypeGlobal).setProperty(kB, computed / 7.0f * 1.0000001f, kAllocBucketGeneral);
    EXPECT_FALSE(exact->compare()) << "float equality is exact";
    variables(kDataSourceTypeGlobal).setProperty(kB, 0.1f, kAllocBucketGeneral);
    EXPECT_TRUE(exact->compare());

    // NaN is unequal to every number, so not-equal passes against the 0.1f still stored in kB. A
    // test built on "difference is greater than some tolerance" would fail here, since ordered
    // comparisons with NaN are false.
    ZKURefCountedPtr<IZKPropertyMap> const nan = onVariable(kB);
    nan->setProperty(kFloatValueToken, std::nanf(""), kAllocBucketGeneral);
    nan->setProperty(kArithmeticTestTypeToken, kTestNotEqual, kAllocBucketGeneral);
    EXPECT_TRUE(build<float>(kFloatValueToken, nan)->compare());

    ZKURefCountedPtr<IZKPropertyMap> const text = onVariable(kA);
    text->setProperty(kStringValueToken, ZKString("b"), kAllocBucketGeneral);
    text->setProperty(kArithmeticTestTypeToken, kTestLessThan, kAllocBucketGeneral);
    // kA still holds a bool from the first part, so it is removed to get a truly absent text.
    // Absent then orders before "b", while "c" does not.
    variables(kDataSourceTypeGlobal).removeProperty(kA);
    EXPECT_TRUE(build<ZKString>(kStringValueToken, text)->compare()) << "no text orders first";
    variables(kDataSourceTypeGlobal).setProperty(kA, ZKString("c"), kAllocBucketGeneral);
    EXPECT_FALSE(build<ZKString>(kStringValueToken, text)->compare());
}

TEST_F(ZKPropertyComparisonTest, CurrentAnimalIsTheSourceHandedOutLastWhenBuilt)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = onVariable(kA);
    description->setProperty(kDataSourceToken, kDataSourceTypeCurrentAnimal, kAllocBucketGeneral);
    description->setProperty(kIntValueToken, 5, kAllocBucketGeneral);
    std::vector<ZKEntityHandle> animals;
    // Registers entities until the registry hands out Animal02, the one animal source with a map
    // here. The limit on guid keeps the loop finite should that source never come up.
    for (unsigned int guid = 1; mRegistry.getLastHandedOut() != kDataSourceTypeAnimal02 && guid < 10; ++guid)
    {
        animals.emplace_back(guid, nullptr);
        mRegistry.registerDataSourceForEntity(animals.back());
    }
    ASSERT_EQ(mRegistry.getLastHandedOut(), kDataSourceTypeAnimal02);
    std::unique_ptr<IZKComparison> const current = build<int>(kIntValueToken, description);
    // Registering one more entity after the build moves the registry's last source on. A
    // comparison that asked the registry again at compare() would now look elsewhere.
    ZKEntityHandle later(50, nullptr);
    mRegistry.registerDataSourceForEntity(later);
    ASSERT_NE(mRegistry.getLastHandedOut(), kDataSourceTypeAnimal02);

    // kA is set only in Animal02's map, so 5 == 5 can pass only if the comparison kept the source
    // it found when built. The change to 4 shows that the value itself is still read live.
    variables(kDataSourceTypeAnimal02).setProperty(kA, 5, kAllocBucketGeneral);
    EXPECT_TRUE(current->compare());
    variables(kDataSourceTypeAnimal02).setProperty(kA, 4, kAllocBucketGeneral);
    EXPECT_FALSE(current->compare());
}

TEST_F(ZKPropertyComparisonTest, GameStateComparisonsCompareTwoSources)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kLeftHandSideKeyToken, kA, kAllocBucketGeneral);
    description->setProperty(kRightHandSideKeyToken, kB, kAllocBucketGeneral);
    description->setProperty(kArithmeticTestTypeToken, kTestGreaterThan, kAllocBucketGeneral);
    // Sets the source of the left side only. The right side has none yet and is read from Global,
    // so the steps below go 0 > 0, 1 > 0, then 1 > 1, and a 9 under kA in Global changes nothing.
    description->setProperty(kDataSourceToken, kDataSourceTypeSetting, kAllocBucketGeneral);
    ZKGameStatePropertyComparisonFactory<int> factory(mSources, mRegistry, mErrors);
    std::unique_ptr<IZKComparison> const built(factory.create(description));
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->compare()) << "both absent: 0 > 0";
    variables(kDataSourceTypeSetting).setProperty(kA, 1, kAllocBucketGeneral);
    EXPECT_TRUE(built->compare());
    variables(kDataSourceTypeGlobal).setProperty(kB, 1, kAllocBucketGeneral);
    EXPECT_FALSE(built->compare());
    variables(kDataSourceTypeGlobal).setProperty(kA, 9, kAllocBucketGeneral);
    EXPECT_FALSE(built->compare()) << "the Global A is not the left side";

    description->setProperty(kSecondDataSourceToken, kDataSourceTypeChallenge, kAllocBucketGeneral);
    // The left side is still 1 in Setting. If a missing source read as 0, then 1 > 0 would pass;
    // the expected false shows that a source without a map fails the whole comparison instead.
    std::unique_ptr<IZKComparison> const untracked(factory.create(description));
    EXPECT_FALSE(untracked->compare()) << "a source without tracker";
}

TEST_F(ZKPropertyComparisonTest, AComparisonWithoutItsKeyIsLeftOutAndReported)
{
    // The description lacks the variable's key, so build() gives null and the first report is
    // recorded.
    EXPECT_EQ(build<int>(kIntValueToken, newMap()), nullptr);
    ZKGameStatePropertyComparisonFactory<float> factory(mSources, mRegistry, mErrors);
    ZKURefCountedPtr<IZKPropertyMap> const leftOnly = newMap();
    // One key is not enough for a two-sided comparison: with the right key missing this is refused
    // too. Both factories share mErrors, hence two reports, one for each refusal.
    leftOnly->setProperty(kLeftHandSideKeyToken, kA, kAllocBucketGeneral);
    EXPECT_EQ(factory.create(leftOnly), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 2u);
}
} // namespace
