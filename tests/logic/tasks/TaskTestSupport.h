/*
 * Stands in for real tasks and their source in tests of the code that picks and shows tasks. A
 * test adds tasks to the source, sets their public fields through the returned reference and
 * passes the source to the code under test. Searches go through the tasks in the order they were
 * added, and each matching task appends itself to the caller's list.
 */
#pragma once
// Shared pieces of the task-layer tests: tasks with an id, tags and score data, and a task source
// over them in creation order.
#include "logic/tasks/IZKTaskSource.h"
#include "logic/tasks/ZKGameTaskScoreData.h"
#include "logic/tasks/ZKGameTaskUIData.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

class FakeTask : public IZKAGameTask
{
public:
    FakeTask(char const* id, std::initializer_list<char const*> tags, ZKGameTaskScoreData scores)
        : mID(ZKStringToken(id)), mScores(scores)
    {
        for (char const* tag : tags)
        {
            mTags.emplace_back(ZKStringToken(tag));
        }
    }

    void activate() override {}
    void deactivate() override {}
    bool isComplete() const override { return complete; }
    void setComplete() override {}
    void reset() override {}
    ZKIdentifier const& getID() const override { return mID; }
    bool hasTags(Tags const& tags, Tasks& out) override
    {
        // An empty tag list matches every task, because all_of is true for an empty range.
        bool const all = std::all_of(tags.begin(), tags.end(),
                                     [this](ZKIdentifier const& tag)
                                     { return std::find(mTags.begin(), mTags.end(), tag) != mTags.end(); });
        if (all)
        {
            // Appends without clearing, so results of several searches add up in the same list.
            out.push_back(this);
        }
        return all;
    }
    void getUIData(ZKGameTaskUIData& out) const override { out = ui; }
    void getScoreData(ZKGameTaskScoreData& out) const override { out = mScores; }
    float calculateProgress(IZKDataSourceContainer const&) const override { return 0.0f; }

    // What the task shows and whether it is done, as a test sets them.
    ZKGameTaskUIData ui;
    bool complete = false;

private:
    ZKIdentifier mID;
    Tags mTags;
    ZKGameTaskScoreData mScores;
};

class FakeTaskSource : public IZKTaskSource
{
public:
    FakeTask& add(char const* id, std::initializer_list<char const*> tags = {},
                  ZKGameTaskScoreData scores = {})
    {
        mTasks.push_back(std::make_unique<FakeTask>(id, tags, scores));
        // The reference stays valid when more tasks are added, since the vector moves only the
        // owning pointers and not the tasks.
        return *mTasks.back();
    }

    IZKAGameTask* findTaskByID(ZKIdentifier const& id) const override
    {
        // With a duplicate identifier the task added first is found; an unknown one gives null.
        for (auto const& task : mTasks)
        {
            if (task->getID() == id)
            {
                return task.get();
            }
        }
        return nullptr;
    }
    void getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const override
    {
        for (auto const& task : mTasks)
        {
            // The returned bool can be ignored because hasTags() has already added the task.
            task->hasTags(tags, out);
        }
    }
    void getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const override
    {
        getTasksWithMatchingTags(IZKAGameTask::Tags{tag}, out);
    }

private:
    std::vector<std::unique_ptr<FakeTask>> mTasks;
};

inline ZKIdentifier id(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}
