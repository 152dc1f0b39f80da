/*
 * Checks how a basic task turns one tracker variable into progress and how it answers tag queries.
 * The tests build a task, put a value into the Global tracker and hand the fixture's trackers to
 * calculateProgress, which looks the variable up during that call. Completing the task overrides
 * the variable until the task is reset.
 */
#include "logic/tasks/ZKABasicGameTask.h"

#include "logic/tasks/TaskSystemTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ZKABasicGameTaskTest : public TaskSystemTest
{
protected:
    ZKABasicGameTask make(int target, ZKPropertyType type = kPropertyType_int, char const* key = "Hearts")
    {
        return ZKABasicGameTask(tag("T"), ZKGameTaskUIData(), ZKGameTaskScoreData(),
                                {tag("Global"), tag("Achievement")}, {}, k(key), target,
                                kDataSourceTypeGlobal, type);
    }
};

TEST_F(ZKABasicGameTaskTest, ProgressIsTheVariableOverTheTargetWithinZeroAndOne)
{
    IZKGameStateTracker& global = install(kDataSourceTypeGlobal);
    struct Case
    {
        int target;
        int value;
        float progress;
    };
    // The ratio is cut to the range 0 to 1: 15 of 10 gives 1 and -3 of 10 gives 0. A target of
    // zero or less gives 0 instead of a division, so 5 of -2 is not -2.5.
    for (Case const c :
         {Case{10, 4, 0.4f}, Case{10, 15, 1.0f}, Case{10, -3, 0.0f}, Case{0, 5, 0.0f}, Case{-2, 5, 0.0f}})
    {
        global.setVariable(k("Hearts"), c.value);
        EXPECT_FLOAT_EQ(make(c.target).calculateProgress(mTrackers), c.progress)
            << c.value << " of " << c.target;
    }
}

TEST_F(ZKABasicGameTaskTest, ProgressWithoutDataKeyOrTrackerIsZeroAndACompleteTaskIsDone)
{
    ZKABasicGameTask task = make(10);
    EXPECT_FLOAT_EQ(task.calculateProgress(mTrackers), 0.0f) << "no Global tracker";
    install(kDataSourceTypeGlobal).setVariable(k("Hearts"), 4);
    EXPECT_FLOAT_EQ(make(10, kPropertyType_int, "").calculateProgress(mTrackers), 0.0f) << "no variable key";
    // The variable still stands at 4 of 10, so the 1.0 comes from the complete flag alone, and
    // reset() brings back 0.4.
    task.setComplete();
    EXPECT_FLOAT_EQ(task.calculateProgress(mTrackers), 1.0f);
    task.reset();
    EXPECT_FLOAT_EQ(task.calculateProgress(mTrackers), 0.4f);
}

TEST_F(ZKABasicGameTaskTest, AnUnsignedVariableIsReadWithTheUnsignedAccessor)
{
    install(kDataSourceTypeGlobal).setVariable(k("Hearts"), 6u);
    EXPECT_FLOAT_EQ(make(10, kPropertyType_UnsignedInt).calculateProgress(mTrackers), 0.6f);
}

TEST_F(ZKABasicGameTaskTest, MatchesQueriesNamingOnlyItsTags)
{
    ZKABasicGameTask task = make(10);
    struct Case
    {
        IZKAGameTask::Tags query;
        bool matches;
    };
    // An empty query matches, order and repeats do not matter, and one tag the task lacks fails
    // the whole query.
    for (Case const& c :
         {Case{{}, true}, Case{{tag("Global")}, true}, Case{{tag("Achievement"), tag("Global")}, true},
          Case{{tag("Global"), tag("Global")}, true}, Case{{tag("Global"), tag("Challenge")}, false}})
    {
        IZKAGameTask::Tasks out;
        EXPECT_EQ(task.hasTags(c.query, out), c.matches) << c.query.size();
        // On a match hasTags also adds the task to out; on a miss it leaves out empty.
        EXPECT_EQ(out.size(), c.matches ? 1u : 0u);
    }
}
} // namespace
