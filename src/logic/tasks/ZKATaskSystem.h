#pragma once
#include "core/message/IZKUpdateable.h"
#include "logic/gamestate/ZKACategoryGameStateTrackingManager.h"
#include "logic/gamestate/ZKAGameStateTrackingSystem.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "logic/tasks/ZKAChallengeScoreMediator.h"
#include "logic/tasks/ZKAHighScoreTable.h"
#include "logic/tasks/ZKARecentTasks.h"
#include "logic/tasks/ZKATaskHighScores.h"
#include "logic/tasks/ZKATaskManager.h"

class IZKGameStateTracker;
class ZKEntityHandle;

// The root of the task layer: the tasks, the game-state tracking they observe, the challenge score
// mediator, the recent tasks and the challenges' high scores. Updated once a frame; saved and
// loaded as one part of the zoo save, every load ending with the global tasks restarted.
class ZKATaskSystem final : public IZKUpdateable, public IZKPropertyMapSerializable, public IZKTaskSource
{
public:
    ZKATaskSystem(IZKUMessageHandler& messageHandler, IZKUResourceManager& resources,
                  IZKActionFactoryManager& actions, IZKComparisonFactoryManager& comparisons,
                  ZKPropertyKeyToTypeMap const& keyTypes, ZKEntityDataSourceRegistry const& registry,
                  ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors);

    // The mediator's pending message, then the game-state changes since the last update.
    void update() override;
    void createGameTasks(ZKURefCountedPtr<IZKPropertyMap> const& taskData);
    // Restarts every task tagged "Global": none is left activated twice.
    void activateGlobalTasks();
    // Installs the setting's operators and its family's tracker, adds its "SettingID" to the
    // setting tags and activates the tasks carrying all of them.
    void activateSettingTasks(IZKPropertyMap const& settingMap);
    void deactivateSettingTasks();
    void createGameStateTracker(ZKDataSourceType source,
                                ZKURefCountedConstPtr<IZKPropertyMap> const& operators);
    IZKGameStateTracker* getGameStateTracker(ZKDataSourceType source) const;
    // A new machine, owned by the caller, whose actions and comparisons are bound to the entity.
    ZKObserverStateMachine* createStateMachineForEntity(ZKEntityHandle const& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> map);
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;
    IZKAGameTask* findTaskByID(ZKIdentifier const& id) const override;
    void getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const override;
    void getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const override;

    IZKDataSourceContainer const& getDataSources() const { return mTracking.getDataSources(); }
    ZKARecentTasks& getRecentTasks() { return mRecentTasks; }
    ZKATaskHighScores& getTaskHighScores() { return mHighScores; }
    ZKATaskManager& getTaskManager() { return mTaskManager; }
    IZKAGameTask::Tags const& getSettingTags() const { return mSettingTags; }

private:
    IZKUResourceManager& mResources;
    ZKATaskChangeManager mChangeManager;
    ZKObserverStateMachineFactory mStateMachines;
    ZKAGameStateTrackingSystem mTracking;
    ZKATaskManager mTaskManager;
    ZKAChallengeScoreMediator mMediator;
    IZKActionFactoryManager& mActions;
    IZKComparisonFactoryManager& mComparisons;
    ZKEntityDataSourceRegistry const& mRegistry;
    IZKErrorHandler& mErrors;
    IZKAGameTask::Tags mSettingTags;
    ZKARecentTasks mRecentTasks;
    ZKATaskHighScores mHighScores;
    ZKACategoryGameStateTrackingManager mFamilyTracking;
};
