#pragma once

class IZKErrorHandler;
class IZKTaskSource;
class ZKAHighScoreTable;
class ZKIdentifier;

// Makes a task's table with the thresholds of its score data.
class ZKAHighScoreTableFactory
{
public:
    ZKAHighScoreTableFactory(IZKTaskSource const& taskSource, IZKErrorHandler& errors)
        : mTaskSource(taskSource), mErrors(errors)
    {
    }

    // Owned by the caller; an id that no task has gets thresholds 0, 0, 0. Null without memory.
    ZKAHighScoreTable* createTable(ZKIdentifier const& taskId) const;

private:
    IZKTaskSource const& mTaskSource;
    IZKErrorHandler& mErrors;
};
