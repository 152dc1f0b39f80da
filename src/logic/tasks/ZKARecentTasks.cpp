/*
 * Keeps a short list of tasks per category tag, fed by one message type and by saved data. An
 * announced task is looked up by its id and put at the front of each category whose tag it
 * carries, so a category must exist before the announcement to receive it. The lists hold plain
 * pointers to tasks of the task source and never delete them, so those tasks must outlive their
 * entries. Saving writes the same layout that initialize reads, and loading goes through
 * initialize.
 */
#include "logic/tasks/ZKARecentTasks.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/tasks/IZKTaskSource.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"

ZKARecentTasks::ZKARecentTasks(IZKUMessageHandler& messageHandler, IZKTaskSource const& taskSource,
                               unsigned int messageType, IZKErrorHandler& errors)
    : ZKUListener(messageHandler), mTaskSource(taskSource), mErrors(errors)
{
    messageHandler.subscribeToMessage(messageType, this);
}

void ZKARecentTasks::initialize(IZKPropertyMap const& map)
{
    // The temporary reference keeps the vector alive until the call ends.
    initializeCategories(map.getPropertyVector(kCategoryListToken, nullptr).get());
}

IZKAGameTask::Tasks const& ZKARecentTasks::getRecentTasksForCategory(ZKIdentifier const& tag)
{
    return mCategories[tag];
}

void ZKARecentTasks::processMessage(ZKUMessage const& message)
{
    // A message of another class, or one without a payload, ends up as the invalid identifier and
    // so normally finds no task.
    auto const* const announcement = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        announcement != nullptr ? announcement->getVal() : nullptr;
    ZKIdentifier const id =
        payload ? payload->getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier::sInvalidIdentifier)
                : ZKIdentifier::sInvalidIdentifier;
    if (IZKAGameTask* const task = mTaskSource.findTaskByID(id))
    {
        addTaskToMatchingCategories(*task);
    }
}

void ZKARecentTasks::addTaskToMatchingCategories(IZKAGameTask& task)
{
    for (Categories::MapEntry& category : mCategories)
    {
        // hasTags also adds a matching task to the list it is given. Only its answer counts here,
        // so that list is thrown away.
        IZKAGameTask::Tasks matched;
        if (task.hasTags(IZKAGameTask::Tags{category.key}, matched))
        {
            addTaskToCategory(category.value, task);
        }
    }
}

void ZKARecentTasks::addTaskToCategory(IZKAGameTask::Tasks& list, IZKAGameTask& task)
{
    // With A, B, C, D, E in the list, adding F makes six entries, and the resize drops E: F, A, B,
    // C, D remain.
    list.insert(list.begin(), &task);
    if (list.size() > kCapacity)
    {
        list.resize(kCapacity);
    }
}

void ZKARecentTasks::initializeCategories(IZKPropertyVector const* categories)
{
    if (categories == nullptr)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *categories)
    {
        ZKURefCountedPtr<IZKPropertyMap> const category = ZKAPropertyMapList::elementMap(element);
        if (!category)
        {
            mErrors.report("An achievement category that is no property map is skipped.");
            continue;
        }
        ZKIdentifier const tag =
            category->getPropertyConst<ZKIdentifier>(kCategoryTagToken, ZKIdentifier::sInvalidIdentifier);
        // The new entry is not sorted in yet, so the next line has to use findUnsorted. One sort
        // after the loop serves all insertions.
        mCategories.insert(tag, IZKAGameTask::Tasks(), false);
        initializeTasks(category->getPropertyVector(kTaskCompletedListToken, nullptr).get(),
                        mCategories.findUnsorted(tag)->value);
    }
    mCategories.sort();
}

void ZKARecentTasks::initializeTasks(IZKPropertyVector const* ids, IZKAGameTask::Tasks& list)
{
    // Clearing comes before the null check, so a category named without a task list ends up empty.
    list.clear();
    if (ids == nullptr)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *ids)
    {
        ZKIdentifier const* const id =
            element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr;
        if (id == nullptr)
        {
            mErrors.report("A saved recent task that is no identifier is skipped.");
            continue;
        }
        // Tasks that the data no longer defines are dropped.
        if (IZKAGameTask* const task = mTaskSource.findTaskByID(*id))
        {
            // Appending keeps the saved order, which has the most recent task first.
            list.push_back(task);
        }
    }
}

void ZKARecentTasks::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // A version 5 save only empties the lists and keeps the categories, so later announcements
    // still find them.
    if (version >= kFirstVersionWithRecentTasks)
    {
        initialize(map);
        return;
    }
    for (Categories::MapEntry& category : mCategories)
    {
        category.value.clear();
    }
}

void ZKARecentTasks::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const categories(new (kAllocBucketGeneral)
                                                             ZKPropertyVector(mCategories.size()));
    if (!categories)
    {
        return;
    }
    // The map shares this vector, so the categories appended below still reach the save.
    map.setProperty(kCategoryListToken, categories, kAllocBucketLoading);
    for (Categories::MapEntry const& category : mCategories)
    {
        // The id vector is made before the category's map. If it fails, no map is appended, so no
        // category is saved without its list; the loop goes on with the next one.
        ZKURefCountedPtr<IZKPropertyVector> const ids(new (kAllocBucketGeneral) ZKPropertyVector(kCapacity));
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            ids ? ZKAPropertyMapList::appendNewMap(*categories, kAllocBucketFrame, kAllocBucketGeneral)
                : nullptr;
        if (!saved)
        {
            continue;
        }
        saved->setProperty(kCategoryTagToken, category.key, kAllocBucketLoading);
        saved->setProperty(kTaskCompletedListToken, ids, kAllocBucketLoading);
        saveRecentTasks(category.value, *ids);
    }
}

void ZKARecentTasks::saveRecentTasks(IZKAGameTask::Tasks const& list, IZKPropertyVector& ids)
{
    for (IZKAGameTask const* task : list)
    {
        ZKAPropertyMapList::appendIdentifier(ids, task->getID(), kAllocBucketGeneral);
    }
}
