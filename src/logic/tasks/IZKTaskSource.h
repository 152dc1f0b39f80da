#pragma once
#include "logic/tasks/IZKAGameTask.h"

// Look-up of tasks by id and by search tags.
class IZKTaskSource
{
public:
    virtual ~IZKTaskSource() = default;
    // The first task with the id; null when none has it.
    virtual IZKAGameTask* findTaskByID(ZKIdentifier const& id) const = 0;
    // Appends, in creation order, every task carrying all the tags; out is not cleared first.
    virtual void getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const = 0;
    virtual void getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const = 0;
};
