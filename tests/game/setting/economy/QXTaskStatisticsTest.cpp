// The achievement screens' readers: a category's completion and title, the count of tasks with a
// tag, and the five achievement filters.
#include "game/setting/economy/EconomyManagerTestSupport.h"
#include "game/setting/economy/QXAchievementFilters.h"
#include "game/setting/economy/QXTaskCategoryCompletion.h"
#include "game/setting/economy/QXTaskCategoryTitle.h"
#include "game/setting/economy/QXTaskCountStatCalculator.h"
#include "logic/tasks/TaskTestSupport.h"
#include "logic/tasks/ZKARecentTasks.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with four tasks. "Zoo" tags three of them, but only Brush and Feed are also
// achievements, and only Brush is complete; Wash is the single "Panda" achievement. The tests read
// these through the completion, title, count and filter classes.
class QXTaskStatisticsTest : public EconomyManagerTest
{
protected:
    QXTaskStatisticsTest()
    {
        mTasks.add("Brush", {"Achievement", "Zoo"}).complete = true;
        mTasks.add("Feed", {"Achievement", "Zoo"}).ui.starsTotal = 2;
        mTasks.add("Wash", {"Achievement", "Panda"});
        mTasks.add("Race", {"Challenge", "Zoo"});
    }
    static std::string text(ZKUnicodeString const& wide)
    {
        // Narrows each UTF-16 unit to a char, which is enough for the ASCII texts compared here.
        return std::string(wide.c_str(), wide.c_str() + wide.length());
    }
    static std::vector<std::string> ids(IZKProducer<IZKAGameTask>::Items const& tasks)
    {
        std::vector<std::string> out;
        for (IZKAGameTask const* task : tasks)
        {
            out.emplace_back(task->getID().getToken().getStr().c_str());
        }
        return out;
    }

    FakeTaskSource mTasks;
};
} // namespace

TEST_F(QXTaskStatisticsTest, ACategoryCountsItsAchievementsAndTheCompleteOnes)
{
    QXTaskCategoryCompletion const completion(mTasks);
    // Race is tagged "Zoo" but is a challenge, so the zoo's total is 2 and not 3.
    struct Case
    {
        char const* category;
        unsigned int total;
        unsigned int complete;
    } const cases[] = {{"Zoo", 2, 1}, {"Panda", 1, 0}, {"Empty", 0, 0}};
    for (Case const& c : cases)
    {
        // Starting at 99 shows that both outputs are written even for a category without tasks,
        // where 0 is expected.
        unsigned int total = 99;
        unsigned int complete = 99;
        completion.getCompletion(animalTestID(c.category), total, complete);
        EXPECT_EQ(total, c.total) << c.category;
        EXPECT_EQ(complete, c.complete) << c.category;
    }
}

TEST_F(QXTaskStatisticsTest, TheGlobalCategoryIsTheZoosAwardsAndAFamilysIsItsAwardText)
{
    addFamily("Panda");
    // Adds the title to the map that addFamily() made, so it has to come after that call, and
    // before initialize() takes in the families.
    with(mResources.maps[u"Animals/Panda/Data"], kAnimalFamilyAwardsTitleLocIDToken, ZKStringToken("PandaAwards"));
    addFamily("Global");
    // A family really named "Global" has its own title here, to prove that the zoo's title wins
    // over it.
    with(mResources.maps[u"Animals/Global/Data"], kAnimalFamilyAwardsTitleLocIDToken, ZKStringToken("NotThis"));
    initialize({"Panda", "Global"});
    QXTaskCategoryTitle const title(mGameData);
    struct Case
    {
        char const* category;
        char const* text;
    } const cases[] = {{"Global", "{id:AC_ZOO_AWARDS_TITLE}"}, {"Panda", "{id:PandaAwards}"}, {"Koala", "kept"}};
    for (Case const& c : cases)
    {
        ZKUnicodeString out;
        // A category that is no known family, such as "Koala", must leave the caller's text as it
        // was.
        out.set(u"kept");
        title.getTitle(animalTestID(c.category), out);
        EXPECT_EQ(text(out), c.text) << c.category;
    }
}

TEST_F(QXTaskStatisticsTest, ATaskCountIsCountedOnceAndKept)
{
    // The count takes any task with the tag, not just achievements, so Race makes it 3.
    QXTaskCountStatCalculator count(mTasks, animalTestID("Zoo"));
    ZKString out;
    count.outputStatText(out);
    EXPECT_STREQ(out.c_str(), "3");
    // A fourth matching task arrives after the first output; the text stays "3" because the
    // calculator does not count again.
    mTasks.add("Late", {"Zoo"});
    count.outputStatText(out);
    EXPECT_STREQ(out.c_str(), "3");
    QXTaskCountStatCalculator none(mTasks, animalTestID("Nothing"));
    none.outputStatText(out);
    EXPECT_STREQ(out.c_str(), "0");
}

TEST_F(QXTaskStatisticsTest, TheFiveFiltersListTheCategorysAchievementsAndOthersLeaveTheListAlone)
{
    ZKURefCountedPtr<IZKPropertyMap> const category = with(newMap(), kCategoryTagToken, animalTestID("Zoo"));
    ZKARecentTasks recent(mBus, mTasks, ZKAMsg::AchievementCompleted, mErrors);
    // The category list has to be in place before the message below, so that the completed Brush
    // can be filed under "Zoo".
    recent.initialize(*with(newMap(), kCategoryListToken, list({category})));
    mBus.dispatchMessage(
        ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, with(newMap(), kTaskIDToken, animalTestID("Brush"))));
    // "Feed" opens two unlockables, "Brush" one.
    ZKAUnlockManager unlocks(mBus, mTokenConstants, mErrors);
    for (auto const& [item, task] : {std::pair{"Bench", "Feed"}, std::pair{"Gate", "Feed"}, std::pair{"Kiosk", "Brush"}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = with(newMap(), kUnlockableIDToken, animalTestID(item));
        unlocks.addUnlockable(with(entry, kUnlockRequirementToken, animalTestID(task)));
    }
    // The filters draw on all three sources set up above: the tasks, the recent completions and
    // the unlock requirements.
    QXAchievementFilters filters(mTasks, recent, unlocks);
    filters.setCategory(animalTestID("Zoo"));
    EXPECT_EQ(filters.getTag(), animalTestID("Zoo"));
    EXPECT_EQ(filters.getDefaultIndex(), 0u);
    // The position in this table is the filter index. Race appears in no row, since it is not an
    // achievement, and filter 3 finds nothing in this setup.
    std::vector<std::string> const expected[] = {{"Brush", "Feed"}, {"Brush"}, {"Feed"}, {}, {"Brush", "Feed"}};
    for (unsigned int filter = 0; filter < 5; ++filter)
    {
        // A new list for each filter keeps one filter's tasks from showing up in the next result.
        IZKProducer<IZKAGameTask>::Items tasks;
        filters.getAchievements(filter, tasks);
        EXPECT_EQ(ids(tasks), expected[filter]) << filter;
    }
    // The category can change on the same object, and the next call uses the new one: only Wash is
    // a "Panda" achievement.
    filters.setCategory(animalTestID("Panda"));
    IZKProducer<IZKAGameTask>::Items tasks;
    filters.getAchievements(0, tasks);
    EXPECT_EQ(ids(tasks), std::vector<std::string>{"Wash"});
    // The list still holds Wash from filter 0 and is not cleared in between, so an index of 5 or
    // more has to return without touching it.
    for (unsigned int const filter : {5u, 6u, 99u})
    {
        filters.getAchievements(filter, tasks);
        EXPECT_EQ(ids(tasks), std::vector<std::string>{"Wash"}) << filter;
    }
}
