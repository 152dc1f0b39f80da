#pragma once
#include "core/message/ZKUListener.h"
#include "logic/tasks/IZKAGameTask.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;
class IZKPropertyVector;
class IZKTaskSource;

// Per achievement category, the last five tasks announced as achieved, most recent first. A task
// belongs to every category whose tag it carries; the categories come from the category file and
// from the save.
class ZKARecentTasks final : public ZKUListener, public IZKPropertyMapSerializable
{
public:
    static constexpr unsigned long kCapacity = 5;
    // Saves older than this hold no recent tasks.
    static constexpr unsigned int kFirstVersionWithRecentTasks = 6;

    // Listens to messageType, whose property-map payload names the task under "TaskID".
    ZKARecentTasks(IZKUMessageHandler& messageHandler, IZKTaskSource const& taskSource,
                   unsigned int messageType, IZKErrorHandler& errors);

    // Reads the categories under "CategoryList": each named category's list becomes the tasks its
    // "TaskCompletedList" names that exist; categories not named keep theirs.
    void initialize(IZKPropertyMap const& map);
    // The category's list, most recent first; a new tag becomes an empty category. Valid until the
    // next category is added.
    IZKAGameTask::Tasks const& getRecentTasksForCategory(ZKIdentifier const& tag);
    void processMessage(ZKUMessage const& message) override;
    // From version 6 on the saved lists replace theirs; before, every list is emptied.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using Categories = ZKUMapImpl<ZKIdentifier, IZKAGameTask::Tasks, kAllocBucketGeneral>;

    void addTaskToMatchingCategories(IZKAGameTask& task);
    static void addTaskToCategory(IZKAGameTask::Tasks& list, IZKAGameTask& task);
    void initializeCategories(IZKPropertyVector const* categories);
    void initializeTasks(IZKPropertyVector const* ids, IZKAGameTask::Tasks& list);
    static void saveRecentTasks(IZKAGameTask::Tasks const& list, IZKPropertyVector& ids);

    IZKTaskSource const& mTaskSource;
    Categories mCategories;
    IZKErrorHandler& mErrors;
};
