/*
 * Checks that constructing the initializer sets up a task system from three resource files: the
 * operators of the Global tracker, the global tasks and the achievement categories. The resources
 * have to be registered before the construction, since that is when they are read. The results are
 * then observed from outside, by sending messages and querying the system. A missing file leads to
 * a report and leaves its part empty, while the Global tracker is made all the same.
 */
#include "logic/tasks/ZKAGameStateTrackingInitializer.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKATaskSystem.h"

#include "core/message/ZKUIntMessage.h"

class ZKAGameStateTrackingInitializerTest : public TaskSystemTest
{
protected:
    // The fallbacks tell two failures apart: -2 means there is no Global tracker, -1 that the
    // tracker has no Counter variable.
    int globalCounter() const
    {
        IZKGameStateTracker const* const global = mSystem.getGameStateTracker(kDataSourceTypeGlobal);
        return global != nullptr ? global->getVariable<int>(k("Counter"), -1) : -2;
    }
    void earn(int value) { mBus.dispatchMessage(ZKUIntMessage(typeId("TestIntMessage"), value)); }

    ZKATaskSystem mSystem{mBus,      mResources, mActions,        mComparisons,
                          mKeyTypes, mRegistry,  mTokenConstants, mErrors};
};

TEST_F(ZKAGameStateTrackingInitializerTest, ReadsTheGlobalOperatorsTheGlobalTasksAndTheCategories)
{
    // The operator adds the IntValue of each TestIntMessage to Counter, so earn(3) must bring the
    // counter to 3.
    mResources.add(u"GameTasks/Global/GlobalGameStateOperators.xml",
                   operators({op(kGameStateOperatorTypeIntMessage, "TestIntMessage",
                                 component(kOperatorComponentTypeAddToValueInt)
                                     .key("PropertyKey", "Counter")
                                     .key("IncrementKey", "IntValue"))}));
    mResources.add(u"GameTasks/Global/GlobalTasksData.xml",
                   taskData({task("First", {"Global", "Zookeeping"}), task("Second", {"Global"})}));
    ZKURefCountedPtr<IZKPropertyVector> const categories(new ZKPropertyVector);
    categories->addProperty(
        kPropertyType_propertymap,
        ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketGeneral, description().set("CategoryTag", tag("Zookeeping")).map()));
    mResources.add(u"Economy/AchievementCategories.xml", description().set("CategoryList", categories).map());

    // The temporary is gone after this statement, so whatever it set up has to live on in mSystem.
    ZKAGameStateTrackingInitializer(mSystem, mResources, mErrors);
    earn(3);
    EXPECT_EQ(globalCounter(), 3);
    EXPECT_NE(mSystem.findTaskByID(tag("Second")), nullptr);
    // Both tasks are announced, but only First carries the Zookeeping tag, so the category lists
    // one task.
    send("AchievementCompleted", description().set("TaskID", tag("First")));
    send("AchievementCompleted", description().set("TaskID", tag("Second")));
    ASSERT_EQ(mSystem.getRecentTasks().getRecentTasksForCategory(tag("Zookeeping")).size(), 1u);
    EXPECT_EQ(mSystem.getRecentTasks().getRecentTasksForCategory(tag("Zookeeping")).front()->getID(),
              tag("First"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKAGameStateTrackingInitializerTest,
       WithoutItsFilesTheGlobalTrackerHasNoOperatorsAndNoTaskOrCategoryIsMade)
{
    ZKAGameStateTrackingInitializer(mSystem, mResources, mErrors);
    earn(3);
    EXPECT_EQ(globalCounter(), -1) << "a Global tracker without operators";
    IZKAGameTask::Tasks all;
    // An empty query matches any task, so an empty result shows that no task exists.
    mSystem.getTasksWithMatchingTags({}, all);
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(mSystem.getRecentTasks().getRecentTasksForCategory(tag("Zookeeping")).empty());
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    ASSERT_EQ(mErrors.reports.size(), 3u) << "each missing file is reported";
    EXPECT_NE(mErrors.reports[0].find("GlobalGameStateOperators.xml"), std::string::npos);
    // Drops the three file reports, so that a report found below can only come from saving or
    // loading.
    mErrors.reports.clear();
    mSystem.saveToPropertyMap(*save);
    mSystem.loadFromPropertyMap(*save, 6);
    EXPECT_TRUE(mErrors.reports.empty()) << "the Global tracker is there to save and load";
}
