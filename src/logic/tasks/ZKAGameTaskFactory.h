#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/tasks/ZKABasicGameTask.h"

class IZKChangeManager;
class IZKPropertyMap;
class IZKUResourceManager;
class ZKAGameStateTrackingSystem;
class ZKATaskProgressNotifierFactory;
class ZKATokenConstants;
class ZKObserverStateMachineFactory;

// Builds tasks from task descriptions; every key of a description is optional. A task's
// activations are, in order: its state machine, its state operators when described, its progress
// notifier when described.
class ZKAGameTaskFactory
{
public:
    ZKAGameTaskFactory(IZKUResourceManager const& resources, ZKObserverStateMachineFactory& stateMachines,
                       ZKAGameStateTrackingSystem& tracking, ZKATokenConstants const& tokenConstants,
                       IZKChangeManager& changeManager, ZKATaskProgressNotifierFactory const& notifiers)
        : mResources(resources), mStateMachines(stateMachines), mTracking(tracking),
          mTokenConstants(tokenConstants), mChangeManager(changeManager), mNotifiers(notifiers)
    {
    }

    // Owned by the caller; null only without memory.
    ZKABasicGameTask* createTask(IZKPropertyMap const& description) const;

private:
    // A state-operator activation when the description names both the operators and their source.
    void addOptionalStrategy(IZKPropertyMap const& description,
                             ZKABasicGameTask::Activations& activations) const;
    // A progress notifier when the description names a progress threshold constant.
    void addProgressActivation(IZKPropertyMap const& description, ZKABasicGameTask& task) const;
    // The token constant named by the key under which the description holds it; 0 when none.
    int tokenValue(IZKPropertyMap const& description, ZKPropertyKey const& key) const;

    IZKUResourceManager const& mResources;
    ZKObserverStateMachineFactory& mStateMachines;
    ZKAGameStateTrackingSystem& mTracking;
    ZKATokenConstants const& mTokenConstants;
    IZKChangeManager& mChangeManager;
    ZKATaskProgressNotifierFactory const& mNotifiers;
};
