/*
 * Checks operators that change a property map and the two lists that combine them. A sequence runs
 * its operators in order on one map, while a random list asks a random source for an index and
 * runs the operator found there. The test operators append their ids as decimal digits to a number
 * in the map, so the final number shows which ran and in what order. The lists are operators
 * themselves and are run through the same call.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/math/IZKURandom.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapOperatorListRandom.h"
#include "property/value/ZKPropertyMapOperatorListSequence.h"

#include <functional>
#include <vector>

namespace
{
using OperatorPtr = ZKURefCountedPtr<IZKPropertyMapOperator>;

ZKPropertyKey const kStepsKey(ZKStringToken("Steps"));

// Appends its id to the map's step count (as tens) and runs an optional action on the side.
class StepOperator final : public IZKPropertyMapOperator
{
public:
    explicit StepOperator(int id, std::function<void()> action = {}) : mId(id), mAction(std::move(action)) {}

    // Shifts the number one decimal place and adds the id: ids 1, 2 and 3 give 1, 12 and 123. Ids
    // must stay between 1 and 9, since 0 could not be told from no step at first and larger ones
    // would spill into the next digit.
    void operate(IZKPropertyMap& map) override
    {
        int const steps = map.getInt(kStepsKey, 0);
        map.setProperty(kStepsKey, steps * 10 + mId, kAllocBucketGeneral);
        // An empty std::function throws when called, so steps without an action must skip the
        // call. The action runs after the map is written.
        if (mAction)
        {
            mAction();
        }
    }

private:
    int mId;
    std::function<void()> mAction;
};

// Answers every index choice with a fixed index; the list draws nothing else.
struct FixedChooser final : IZKURandom
{
    int getRandomInteger() const override { return 0; }
    float getRandomFloat() const override { return 0.0f; }
    int getRandomInteger(int a, int) const override { return a; }
    float getRandomFloat(float a, float) const override { return a; }
    // With fewer than two candidates the answer is 0 whatever index is set. Otherwise the index is
    // returned unchecked, which lets a test hand the list one that is out of range.
    int chooseIndex(unsigned long count) const override
    {
        counts.push_back(count);
        return count < 2 ? 0 : index;
    }
    int index = 0;
    // Mutable because the choice is made through a const method and still has to be recorded.
    mutable std::vector<unsigned long> counts;
};

OperatorPtr step(int id, std::function<void()> action = {})
{
    return OperatorPtr(new (kAllocBucketGeneral) StepOperator(id, std::move(action)));
}

class ZKPropertyMapOperatorListTest : public PropertyMapTest
{
protected:
    // Uses a new map for each call, so results do not build up over repeated runs of the same
    // list.
    int stepsAfter(IZKPropertyMapOperator& op) const
    {
        auto const map = newMap();
        op.operate(*map);
        return map->getInt(kStepsKey, 0);
    }
};

TEST_F(ZKPropertyMapOperatorListTest, ASequenceRunsEveryOperatorInOrderOnTheSameMap)
{
    OperatorPtr const first = step(1);
    ZKPropertyMapOperatorListSequence sequence;
    EXPECT_EQ(stepsAfter(sequence), 0);
    sequence.reserve(3);
    sequence.addOperator(first);
    sequence.addOperator(step(2));
    sequence.addOperator(step(3));

    EXPECT_EQ(stepsAfter(sequence), 123);
    EXPECT_EQ(sequence.getOperators().size(), 3u);
    // The list holds a reference of its own beside the one in this test.
    EXPECT_EQ(first->getRefCount(), 2);
}

TEST_F(ZKPropertyMapOperatorListTest, ASequenceSurvivesAnOperatorThatAddsToTheList)
{
    ZKPropertyMapOperatorListSequence sequence;
    // The action adds to the list while the list is being run, which may move its storage. Steps 1
    // and 2 run first and the added 4 comes last, giving 124. A second run would add another 4.
    sequence.addOperator(step(1, [&sequence] { sequence.addOperator(step(4)); }));
    sequence.addOperator(nullptr);
    sequence.addOperator(step(2));

    EXPECT_EQ(stepsAfter(sequence), 124) << "an operator added meanwhile runs too; a null entry is skipped";
}

TEST_F(ZKPropertyMapOperatorListTest, ARandomListRunsTheOneOperatorItsSourceChooses)
{
    FixedChooser chooser;
    ZKPropertyMapOperatorListRandom random(chooser);
    EXPECT_EQ(stepsAfter(random), 0) << "an empty list does nothing";

    random.addOperator(step(1));
    EXPECT_EQ(stepsAfter(random), 1);
    random.addOperator(step(2));
    random.addOperator(step(3));
    chooser.index = 2;
    EXPECT_EQ(stepsAfter(random), 3);
    // Three operators have indexes 0 to 2, so 3 is the first one outside.
    chooser.index = 3;
    EXPECT_EQ(stepsAfter(random), 0) << "an index outside the list does nothing";
    // One choice is asked for in each run, with the list's size at that time. The empty list asks
    // too, with a count of 0.
    EXPECT_EQ(chooser.counts, (std::vector<unsigned long>{0, 1, 3, 3}));
}

TEST_F(ZKPropertyMapOperatorListTest, OperatorTypesNameTheKind)
{
    FixedChooser const chooser;
    EXPECT_EQ(ZKPropertyMapOperatorListSequence().getOperatorType(), kPropertyType_PropertyMapOperatorList);
    EXPECT_EQ(ZKPropertyMapOperatorListRandom(chooser).getOperatorType(),
              kPropertyType_PropertyMapOperatorRandom);
    // The step operator does not override the type, so it shows the answer inherited from the
    // interface.
    EXPECT_EQ(StepOperator(1).getOperatorType(), kPropertyType_PropertyMapOperator);
}
} // namespace
