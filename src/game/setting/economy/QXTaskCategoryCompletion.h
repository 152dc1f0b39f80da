#pragma once

class IZKTaskSource;
class ZKIdentifier;

// How many achievements a category holds and how many of them are complete.
class QXTaskCategoryCompletion
{
public:
    explicit QXTaskCategoryCompletion(IZKTaskSource const& tasks) : mTasks(tasks) {}

    void getCompletion(ZKIdentifier const& category, unsigned int& total, unsigned int& complete) const;

private:
    IZKTaskSource const& mTasks;
};
