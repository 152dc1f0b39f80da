/*
 * Checks that a state cycler runs one of its operators per operate call, in turn, and keeps its
 * position per cycler ID and per map. The operators append a letter to one shared log, so a single
 * string shows the whole order of runs. A last test covers GUIDMap, which stores values by ID.
 */
#include "logic/ZKStateCyclerPropertyMapOperator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/GUIDMap.h"
#include "property/PropertyMapTestSupport.h"

#include <string>

namespace
{
// Appends its name to a log when run.
class Named final : public IZKPropertyMapOperator
{
public:
    Named(std::string& log, char name) : mLog(log), mName(name) {}
    void operate(IZKPropertyMap&) override { mLog += mName; }

private:
    std::string& mLog;
    char mName;
};

class ZKStateCyclerPropertyMapOperatorTest : public PropertyMapTest
{
protected:
    // Each letter becomes one operator in that order; an empty string gives a cycler with none.
    ZKURefCountedPtr<ZKStateCyclerPropertyMapOperator> cycler(unsigned int id, char const* names)
    {
        ZKURefCountedPtr<ZKStateCyclerPropertyMapOperator> op(new ZKStateCyclerPropertyMapOperator(id));
        for (char const* name = names; *name != '\0'; ++name)
        {
            op->addOperator(new Named(mLog, *name));
        }
        return op;
    }

    std::string mLog;
};

TEST_F(ZKStateCyclerPropertyMapOperatorTest, StepsThroughItsOperatorsPerMap)
{
    ZKURefCountedPtr<ZKStateCyclerPropertyMapOperator> const xyz = cycler(5, "XYZ");
    ZKURefCountedPtr<ZKStateCyclerPropertyMapOperator> const ab = cycler(6, "ab");
    ZKURefCountedPtr<IZKPropertyMap> const first = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const second = newMap();
    // Four steps over three operators wrap round: X, Y, Z, X.
    for (int i = 0; i < 4; ++i)
    {
        xyz->operate(*first);
    }
    // A new map starts at X, although the first one now stands at Y.
    xyz->operate(*second);
    // Another cycler on the same map keeps its own position.
    ab->operate(*first);
    ab->operate(*first);
    ab->operate(*first);
    // Still at Y, untouched by the other cycler's a, b, a.
    xyz->operate(*first);
    EXPECT_EQ(mLog, "XYZXXabaY");
}

TEST_F(ZKStateCyclerPropertyMapOperatorTest, WithoutOperatorsDoesNothing)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    cycler(5, "")->operate(*map);
    // Not even a position may be written.
    EXPECT_EQ(map->size(), 0u);
}

TEST(GUIDMapTest, FindsWhatWasInsertedInAnyOrderAndReplacesByID)
{
    // Declared first, so it is destroyed after the map and its values.
    ZKPropertyValue::ScopedPropertyValuePoolManager const pools(true);
    ZKURefCountedPtr<GUIDMap> const states(new GUIDMap());
    for (unsigned int id : {9u, 3u, 0x7FFFFFFFu, 5u})
    {
        states->insert(id, makeValue(static_cast<int>(id)));
    }
    // Replaces the 3, so the size stays 4.
    states->insert(3, makeValue(33));
    EXPECT_EQ(states->size(), 4u);
    EXPECT_EQ(states->find(3)->get<int>(), 33);
    EXPECT_EQ(states->find(5)->get<int>(), 5);
    EXPECT_EQ(states->find(9)->get<int>(), 9);
    EXPECT_EQ(states->find(0x7FFFFFFF)->get<int>(), 0x7FFFFFFF);
    EXPECT_EQ(states->find(4), nullptr);
}
} // namespace
