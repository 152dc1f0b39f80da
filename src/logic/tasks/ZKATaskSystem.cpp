/*
 * Wires the parts of the task layer together and forwards calls to them. Game-state changes reach
 * the tasks through one change manager, shared by the state machines, the tracking and the task
 * manager and run from update(). A setting's tasks are started and stopped by tag:
 * activateSettingTasks() installs the setting and family trackers before it activates tasks, and
 * deactivateSettingTasks() takes them down again. Loading passes through the parts in the same
 * order as saving and then restarts the global tasks.
 */
#include "logic/tasks/ZKATaskSystem.h"

#include "core/message/ZKAMsg.h"
#include "logic/tasks/ZKEntityObserverStateMachineFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

namespace
{
ZKUResourceName const kFamilyOperatorsName(u"GameTasks/Family/AllFamiliesGameStateOperators.pmp");
ZKIdentifier const kGlobalTag(ZKStringToken("Global"));
} // namespace

// Members are built in the order of their declaration, and later ones take earlier ones by
// reference: the change manager comes before the state machines and the tracking, those two before
// the task manager, and the tracking before the mediator and the family tracking, which call its
// getters here. Moving a declaration in the header can hand out a member that is not built yet.
ZKATaskSystem::ZKATaskSystem(IZKUMessageHandler& messageHandler, IZKUResourceManager& resources,
                             IZKActionFactoryManager& actions, IZKComparisonFactoryManager& comparisons,
                             ZKPropertyKeyToTypeMap const& keyTypes,
                             ZKEntityDataSourceRegistry const& registry,
                             ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors)
    : mResources(resources), mChangeManager(messageHandler),
      mStateMachines(mChangeManager, actions, comparisons, registry, errors),
      mTracking(mChangeManager, messageHandler, keyTypes, errors),
      mTaskManager(messageHandler, resources, mStateMachines, mTracking, tokenConstants, mChangeManager,
                   errors),
      mMediator(messageHandler, mTracking.getDataSources()), mActions(actions), mComparisons(comparisons),
      mRegistry(registry), mErrors(errors),
      mRecentTasks(messageHandler, mTaskManager, ZKAMsg::AchievementCompleted, errors),
      mHighScores(mTaskManager, errors),
      mFamilyTracking(mTracking.getTrackerManager(), mTracking.getTrackerFactory(), kDataSourceTypeFamily,
                      resources, kFamilyOperatorsName, kFamilyGameStateListToken, errors)
{
}

void ZKATaskSystem::update()
{
    mMediator.update();
    // beginDelivery() and endDelivery() must enclose the change manager's update; leaving between
    // them would skip the closing call.
    mTaskManager.beginDelivery();
    mChangeManager.update();
    mTaskManager.endDelivery();
}

void ZKATaskSystem::createGameTasks(ZKURefCountedPtr<IZKPropertyMap> const& taskData)
{
    mTaskManager.createGameTasks(taskData);
}

void ZKATaskSystem::activateGlobalTasks()
{
    IZKAGameTask::Tags const global{kGlobalTag};
    mTaskManager.deactivateTasks(global);
    mTaskManager.activateTasks(global);
}

void ZKATaskSystem::activateSettingTasks(IZKPropertyMap const& settingMap)
{
    // The operators are optional: without a name, or with a map that does not load, the family
    // tracker and the tasks are still handled below.
    if (ZKUResourceName const* const name =
            settingMap.getPropertyPointerConst<ZKUResourceName>(kTaskGameStateOperatorsToken))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const operators =
            mResources.loadTypedConst<IZKPropertyMap>(*name, true, IZKPropertyMap::getStaticResourceType());
        if (operators)
        {
            mTracking.createGameStateTracker(kDataSourceTypeSetting, operators);
        }
    }
    // A setting without a family passes a default identifier, so the family tracking is called
    // either way.
    mFamilyTracking.createTracker(
        settingMap.getPropertyConst<ZKIdentifier>(kAnimalFamilyToken, ZKIdentifier()));
    // Without a deactivation in between, the tags accumulate: only tasks carrying both settings' ids
    // are then activated.
    mSettingTags.push_back(
        settingMap.getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier));
    // Activating a setting "A" and then "B" without a stop leaves the tags {A, B}, and this second
    // call asks for tasks with both. A map without "SettingID" adds the invalid identifier, so the
    // list is never empty here.
    mTaskManager.activateTasks(mSettingTags);
}

void ZKATaskSystem::deactivateSettingTasks()
{
    mTracking.removeGameStateTracker(kDataSourceTypeSetting);
    mFamilyTracking.removeTracker();
    // An empty list means that no setting was activated since the last stop, so the task manager
    // is not asked to match against no tags.
    if (!mSettingTags.empty())
    {
        // The tags must still be in place here, because they select the tasks to stop; clearing
        // them lets the next setting start from an empty list.
        mTaskManager.deactivateTasks(mSettingTags);
        mSettingTags.clear();
    }
}

void ZKATaskSystem::createGameStateTracker(ZKDataSourceType source,
                                           ZKURefCountedConstPtr<IZKPropertyMap> const& operators)
{
    mTracking.createGameStateTracker(source, operators);
}

IZKGameStateTracker* ZKATaskSystem::getGameStateTracker(ZKDataSourceType source) const
{
    return mTracking.getGameStateTracker(source);
}

ZKObserverStateMachine* ZKATaskSystem::createStateMachineForEntity(ZKEntityHandle const& entity,
                                                                   ZKURefCountedPtr<IZKPropertyMap> map)
{
    // The factory and its entity-bound managers last just for this call, while the machine goes on
    // to the caller. The change manager, by contrast, belongs to this system, which therefore has
    // to outlive the machine.
    ZKEntityObserverStateMachineFactory factory(entity, mChangeManager, mActions, mComparisons, mRegistry,
                                                mErrors);
    return factory.createStateMachine(std::move(map));
}

void ZKATaskSystem::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mTracking.loadFromPropertyMap(map, version);
    mTaskManager.loadFromPropertyMap(map, version);
    mRecentTasks.loadFromPropertyMap(map, version);
    mHighScores.loadFromPropertyMap(map, version);
    mFamilyTracking.loadFromPropertyMap(map, version);
    // Comes after the five loads so that the global tasks start on restored variables and restored
    // task state, not on what was there before.
    activateGlobalTasks();
}

void ZKATaskSystem::saveToPropertyMap(IZKPropertyMap& map)
{
    // The five parts write into one map, so their keys must not collide. The setting tags are not
    // written.
    mTracking.saveToPropertyMap(map);
    mTaskManager.saveToPropertyMap(map);
    mRecentTasks.saveToPropertyMap(map);
    mHighScores.saveToPropertyMap(map);
    mFamilyTracking.saveToPropertyMap(map);
}

IZKAGameTask* ZKATaskSystem::findTaskByID(ZKIdentifier const& id) const
{
    return mTaskManager.findTaskByID(id);
}

void ZKATaskSystem::getTasksWithMatchingTags(IZKAGameTask::Tags const& tags, IZKAGameTask::Tasks& out) const
{
    mTaskManager.getTasksWithMatchingTags(tags, out);
}

void ZKATaskSystem::getTasksWithMatchingTag(ZKIdentifier const& tag, IZKAGameTask::Tasks& out) const
{
    mTaskManager.getTasksWithMatchingTag(tag, out);
}
