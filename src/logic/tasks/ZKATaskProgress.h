#pragma once

class IZKAGameTask;
class IZKDataSourceContainer;

// A task's progress for the screens, read from the task layer's data sources.
class ZKATaskProgress
{
public:
    explicit ZKATaskProgress(IZKDataSourceContainer const& dataSources) : mDataSources(dataSources) {}

    // From 0 to 1.
    float getProgressForTask(IZKAGameTask const& task) const;

private:
    IZKDataSourceContainer const& mDataSources;
};
