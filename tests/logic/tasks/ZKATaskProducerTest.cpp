/*
 * Checks the producers that the builder makes for lists of tasks. A producer works on the caller's
 * list: the basic one appends tasks that carry both a fixed tag and the screen's current category,
 * and the filtered and sorted ones then process the whole list, including what it held before. The
 * recent producer replaces the list with the recent tasks of the category, and the null producer
 * leaves it alone. The category is read at each produce call, so one producer follows the screen
 * as it changes.
 */
#include "entity/EntityTestSupport.h"
#include "logic/tasks/IZKTaskTagSource.h"
#include "logic/tasks/TaskTestSupport.h"
#include "logic/tasks/ZKARecentTasks.h"
#include "logic/tasks/ZKATaskProducerBuilder.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The category a screen shows, counting how often it was asked.
class ScreenCategory final : public IZKTaskTagSource
{
public:
    ZKIdentifier getTag() const override
    {
        ++asked;
        return tag;
    }

    ZKIdentifier tag;
    mutable int asked = 0;
};

// Lets no task through, so a task left in the list would have bypassed the filter.
class RejectAll final : public IZKPredicate<IZKAGameTask>
{
public:
    bool check(IZKAGameTask const&) const override { return false; }
};

// A true result puts a before b, so ids come out from Z to A.
class ByIdDescending final : public IZKComparer<IZKAGameTask>
{
public:
    bool compare(IZKAGameTask const& a, IZKAGameTask const& b) const override
    {
        // The left side has to be a std::string: comparing two character pointers would order
        // addresses, not texts.
        return std::string(a.getID().getToken().getStr().c_str()) > b.getID().getToken().getStr().c_str();
    }
};

using Ids = std::vector<std::string>;

class ZKATaskProducerTest : public EntityTest
{
protected:
    ZKATaskProducerTest()
    {
        // The order of these calls is the order in which the tests expect found tasks. Wash lacks
        // the fixed tag Achievement, so the basic producer does not select it.
        mTasks.add("Groom", {"Achievement", "Zookeeping"});
        mTasks.add("Wash", {"Challenge", "Zookeeping"});
        mTasks.add("Feed", {"Zookeeping", "Achievement", "Global"});
        mTasks.add("Play", {"Achievement", "Playing"});
        mCategory.tag = id("Zookeeping");
    }

    static Ids ids(IZKProducer<IZKAGameTask>::Items const& items)
    {
        Ids out;
        for (IZKAGameTask const* task : items)
        {
            out.emplace_back(task->getID().getToken().getStr().c_str());
        }
        return out;
    }
    // A list already holding the task of that id.
    IZKProducer<IZKAGameTask>::Items holding(char const* task) const
    {
        return IZKProducer<IZKAGameTask>::Items{mTasks.findTaskByID(id(task))};
    }
    void achieve(char const* task)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kTaskIDToken, id(task), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
    }

    FakeTaskSource mTasks;
    ScreenCategory mCategory;
    // Declared after mTasks and before mBuilder, since it is built from the one and handed to the
    // other.
    ZKARecentTasks mRecent{mBus, mTasks, ZKAMsg::AchievementCompleted, mErrors};
    ZKATaskProducerBuilder mBuilder{mTasks, mRecent, id("Achievement"), mCategory};
};

TEST_F(ZKATaskProducerTest, AppendsTheTasksCarryingTheFixedTagAndTheCategoryOfTheMoment)
{
    struct Case
    {
        char const* category;
        Ids ids;
    };
    // One producer serves all cases, so a category remembered from its creation would fail from
    // the second case on.
    std::unique_ptr<IZKProducer<IZKAGameTask>> const producer(mBuilder.createProducer());
    // Wash is what the list already held. Zookeeping adds Groom and Feed, and Nowhere adds
    // nothing. When the category equals the fixed tag, the three tasks with Achievement all match.
    for (Case const& c : {Case{"Zookeeping", {"Wash", "Groom", "Feed"}}, Case{"Playing", {"Wash", "Play"}},
                          Case{"Nowhere", {"Wash"}}, Case{"Achievement", {"Wash", "Groom", "Feed", "Play"}}})
    {
        mCategory.tag = id(c.category);
        IZKProducer<IZKAGameTask>::Items items = holding("Wash");
        producer->produce(items);
        EXPECT_EQ(ids(items), c.ids) << c.category << ": in task order, behind what the list held";
    }
    // Four cases make four calls, so creating the producer does not ask, and one produce asks only
    // once.
    EXPECT_EQ(mCategory.asked, 4) << "the category is asked at every produce";
}

TEST_F(ZKATaskProducerTest, StagesOverTheTaskProducer)
{
    std::unique_ptr<IZKProducer<IZKAGameTask>> const rejecting(
        mBuilder.createFilteredProducer(new RejectAll));
    IZKProducer<IZKAGameTask>::Items items = holding("Play");
    rejecting->produce(items);
    EXPECT_TRUE(items.empty()) << "what the list held is filtered too";

    std::unique_ptr<IZKProducer<IZKAGameTask>> const sorted(
        mBuilder.createSortedProducer(new ByIdDescending));
    // The held Play is sorted together with the appended Groom and Feed.
    items = holding("Play");
    sorted->produce(items);
    EXPECT_EQ(ids(items), (Ids{"Play", "Groom", "Feed"}));
}

TEST_F(ZKATaskProducerTest, RecentTasksReplaceTheListAndTheNullProducerLeavesIt)
{
    // Must come before the completions, as a task is listed only under categories that exist when
    // it is announced.
    mRecent.getRecentTasksForCategory(id("Zookeeping")); // a category asked for starts empty
    achieve("Groom");
    achieve("Feed");
    std::unique_ptr<IZKProducer<IZKAGameTask>> const recent(mBuilder.createRecentProducer());
    IZKProducer<IZKAGameTask>::Items items = holding("Play");
    // Play was in the list and is gone afterwards; the recent tasks come newest first.
    recent->produce(items);
    EXPECT_EQ(ids(items), (Ids{"Feed", "Groom"}));
    mCategory.tag = id("Playing");
    // The list still holds Feed and Groom here, so an empty result shows that it is cleared even
    // when there is nothing to put in.
    recent->produce(items);
    EXPECT_EQ(ids(items), Ids{}) << "the category of the moment has no recent task";

    std::unique_ptr<IZKProducer<IZKAGameTask>> const nothing(mBuilder.createNullProducer());
    items = holding("Play");
    nothing->produce(items);
    EXPECT_EQ(ids(items), Ids{"Play"});
}
} // namespace
