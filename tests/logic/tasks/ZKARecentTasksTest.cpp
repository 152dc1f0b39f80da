/*
 * Checks the lists of recently completed tasks kept per category tag. A completion message names a
 * task, the task source supplies it, and it goes to the front of the list of each known category
 * among its tags. Categories come from the initial file, from a save, or from the first query for
 * a tag. The lists are saved and loaded through property maps, and loading reads them only from
 * version 6 on.
 */
#include "logic/tasks/ZKARecentTasks.h"
#include "entity/EntityTestSupport.h"
#include "logic/tasks/TaskTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

#include <string>

class ZKARecentTasksTest : public EntityTest
{
protected:
    ZKARecentTasksTest()
    {
        for (char const* task : {"A1", "A2", "A3", "A4", "A5", "A6"})
        {
            mTasks.add(task, {"Global", "Zookeeping"});
        }
        mTasks.add("Both", {"Zookeeping", "Grooming"});
        mTasks.add("Plain", {"Global"});
        mRecent.initialize(*categoryFile({"Zookeeping", "Grooming"}));
    }

    template <class T> static ZKPropertyValue* value(T const& payload)
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
    }
    // Builds a map with a category list whose elements each hold a tag. A save has the same shape,
    // so one test extends this map into a save.
    ZKURefCountedPtr<IZKPropertyMap> categoryFile(std::initializer_list<char const*> tags)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char const* tag : tags)
        {
            ZKURefCountedPtr<IZKPropertyMap> const category = newMap();
            category->setProperty(kCategoryTagToken, id(tag), kAllocBucketGeneral);
            list->addProperty(kPropertyType_propertymap, value(category));
        }
        ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
        file->setProperty(kCategoryListToken, list, kAllocBucketGeneral);
        return file;
    }
    void announce(char const* task)
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        payload->setProperty(kTaskIDToken, id(task), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
    }
    // Asking is not neutral: a tag without a category gets an empty one, which collects tasks from
    // then on.
    std::vector<std::string> recent(char const* tag)
    {
        std::vector<std::string> ids;
        for (IZKAGameTask const* task : mRecent.getRecentTasksForCategory(id(tag)))
        {
            ids.emplace_back(task->getID().getToken().getStr().c_str());
        }
        return ids;
    }

    using Ids = std::vector<std::string>;
    FakeTaskSource mTasks;
    ZKARecentTasks mRecent{mBus, mTasks, ZKAMsg::AchievementCompleted, mErrors};
};

// Six completions meet a limit of five, so the oldest, A1, drops off the end.
TEST_F(ZKARecentTasksTest, EachCategoryKeepsTheNewestFiveOfItsTasks)
{
    for (char const* task : {"A1", "A2", "A3", "A4", "A5", "A6"})
    {
        announce(task);
    }
    EXPECT_EQ(recent("Zookeeping"), (Ids{"A6", "A5", "A4", "A3", "A2"}));
    // Both has two known categories and enters each list. The next three messages change nothing:
    // Plain has only the tag Global, which is no category yet, Unknown is not in the task source,
    // and the last message has no payload.
    announce("Both");
    announce("Plain");
    announce("Unknown");
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, nullptr));
    EXPECT_EQ(recent("Zookeeping"), (Ids{"Both", "A6", "A5", "A4", "A3"}));
    EXPECT_EQ(recent("Grooming"), (Ids{"Both"}));
    EXPECT_EQ(recent("Global"), Ids{}) << "a tag first asked for becomes an empty category";
    // The query above created the Global category without filling in the earlier completion, so
    // only this announcement is listed.
    announce("Plain");
    EXPECT_EQ(recent("Global"), (Ids{"Plain"}));
    announce("Plain");
    EXPECT_EQ(recent("Global"), (Ids{"Plain", "Plain"})) << "announced twice, listed twice";
}

TEST_F(ZKARecentTasksTest, SavedListsComeBackFromVersion6AndAreEmptiedBefore)
{
    for (char const* task : {"A1", "A2", "Both"})
    {
        announce(task);
    }
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mRecent.saveToPropertyMap(*save);
    // Announced after the save, so A3 has to disappear on loading: saved lists replace the current
    // ones and are not merged in.
    announce("A3");

    mRecent.loadFromPropertyMap(*save, 6);
    EXPECT_EQ(recent("Zookeeping"), (Ids{"Both", "A2", "A1"}));
    EXPECT_EQ(recent("Grooming"), (Ids{"Both"}));
    // Before version 6 nothing is read from the map, yet the lists are still emptied.
    mRecent.loadFromPropertyMap(*save, 5);
    EXPECT_EQ(recent("Zookeeping"), Ids{});
    announce("Both");
    EXPECT_EQ(recent("Grooming"), (Ids{"Both"})) << "the categories stay";
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKARecentTasksTest, ASaveNamingNewCategoriesUnknownTasksAndWrongTypesIsReadSafely)
{
    ZKURefCountedPtr<IZKPropertyMap> const save = categoryFile({"Zookeeping", "Photography"});
    ZKURefCountedPtr<IZKPropertyVector> const categories = save->getPropertyVector(kCategoryListToken);
    ZKURefCountedPtr<IZKPropertyVector> const ids(new ZKPropertyVector);
    // Only A4 gets through. Gone is an identifier without a task and is dropped without a report;
    // A1 exists as a task but is stored as a string token, so it is skipped and reported.
    ids->addProperty(kPropertyType_Identifier, value(id("Gone")));
    ids->addProperty(kPropertyType_stringtoken, value(ZKStringToken("A1")));
    ids->addProperty(kPropertyType_Identifier, value(id("A4")));
    // Element 0 is Zookeeping. Photography gets no list of completed tasks and is read as an empty
    // category.
    static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*categories->at(0))
        ->setProperty(kTaskCompletedListToken, ids, kAllocBucketGeneral);
    categories->addProperty(kPropertyType_int, value(9));
    // Puts a task in both Zookeeping and Grooming, so the load can be seen to replace the first
    // list and keep the second.
    announce("Both");

    mRecent.loadFromPropertyMap(*save, 6);
    EXPECT_EQ(recent("Zookeeping"), (Ids{"A4"}));
    EXPECT_EQ(recent("Grooming"), (Ids{"Both"})) << "a category the save does not name keeps its list";
    announce("A5");
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, nullptr));
    EXPECT_EQ(recent("Zookeeping"), (Ids{"A5", "A4"}));
    EXPECT_EQ(recent("Photography"), Ids{});
    EXPECT_EQ(mErrors.reports.size(), 2u) << "the id that is no identifier and the category that is no map";
}
