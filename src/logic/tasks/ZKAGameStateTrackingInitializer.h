#pragma once

class IZKErrorHandler;
class IZKUResourceManager;
class ZKATaskSystem;

// Start-up of the task layer, all in the constructor: the Global tracker from
// "GameTasks/Global/GlobalGameStateOperators.xml" (without operators when the file does not load),
// the global tasks from "GameTasks/Global/GlobalTasksData.xml", and the recent tasks' categories
// from "Economy/AchievementCategories.xml" when it loads. A file that does not load is reported.
class ZKAGameStateTrackingInitializer
{
public:
    ZKAGameStateTrackingInitializer(ZKATaskSystem& taskSystem, IZKUResourceManager& resourceManager,
                                    IZKErrorHandler& errors);
};
