// The families' own tasks, created in the task system from each family file's task data.
#include "game/setting/economy/QXFamilyTaskInitializer.h"

#include "game/app/registry/QXPropKeys.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKATaskSystem.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with a real task system over the test resources. family() registers a family file that
// may name a task data file, and the tests then look in mSystem for the tasks that were created.
class QXFamilyTaskInitializerTest : public TaskSystemTest
{
protected:
    void family(char16_t const* file, char16_t const* tasks)
    {
        // A null tasks name leaves the property out altogether, which stands for a family without
        // tasks of its own.
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (tasks != nullptr)
        {
            map->setProperty(kAnimalFamilyTaskDataToken, ZKUResourceName(tasks), kAllocBucketGeneral);
        }
        mResources.add(file, map);
    }

    ZKATaskSystem mSystem{mBus, mResources, mActions, mComparisons, mKeyTypes, mRegistry, mTokenConstants, mErrors};
};
} // namespace

TEST_F(QXFamilyTaskInitializerTest, EachFamilyFileThatLoadsCreatesTheTasksItsTaskDataLists)
{
    family(u"Panda.pmp", u"PandaTasks.pmp");
    mResources.add(u"PandaTasks.pmp", taskData({task("PandaGroom", {"Achievement", "Panda"})}));
    family(u"Koala.pmp", u"MissingTasks.pmp");
    family(u"Tapir.pmp", nullptr);
    family(u"Bear.pmp", u"BearTasks.pmp");
    mResources.add(u"BearTasks.pmp", taskData({task("BearFish", {"Achievement"}), task("BearNap", {})}));
    IZKAUserSettings::StringList files;
    // "Absent.pmp" was never added, Koala names a task file that does not exist and Tapir names
    // none. Bear comes after them to show that a miss does not end the loop.
    for (char16_t const* name : {u"Panda.pmp", u"Absent.pmp", u"Koala.pmp", u"Tapir.pmp", u"Bear.pmp"})
    {
        files.emplace_back(name);
    }

    // The constructor does all the work; the temporary is gone after this line, and the tasks live
    // on in mSystem.
    QXFamilyTaskInitializer(mResources, mSystem, files);

    for (char const* id : {"PandaGroom", "BearFish", "BearNap"})
    {
        EXPECT_NE(mSystem.findTaskByID(tag(id)), nullptr) << id;
    }
    IZKAGameTask::Tasks achievements;
    mSystem.getTasksWithMatchingTag(tag("Achievement"), achievements);
    // PandaGroom and BearFish carry the tag; BearNap has no tags.
    EXPECT_EQ(achievements.size(), 2u);
    EXPECT_TRUE(mErrors.reports.empty());
}
