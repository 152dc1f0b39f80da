#pragma once
#include "core/file/ZKUResourceName.h"
#include "logic/tasks/IZKATaskActivation.h"

class IZKUResourceManager;
class ZKObserverStateMachine;
class ZKObserverStateMachineFactory;
class ZKStateMachineIterator;

// Runs the task's observer state machine, built afresh from its state tree at every activation.
// Without a tree name, or with a tree that does not load, it stays idle.
class ZKATaskStateMachineActivation final : public IZKATaskActivation
{
public:
    ZKATaskStateMachineActivation(IZKUResourceManager const& resources,
                                  ZKObserverStateMachineFactory& factory, ZKUResourceName const& treeName)
        : mResources(resources), mFactory(factory), mTreeName(treeName)
    {
    }
    ZKATaskStateMachineActivation(ZKATaskStateMachineActivation const&) = delete;
    ZKATaskStateMachineActivation& operator=(ZKATaskStateMachineActivation const&) = delete;
    ~ZKATaskStateMachineActivation() override { deactivate(); }

    // A running machine is stopped first, so one machine runs at a time.
    void activate() override;
    void deactivate() override;
    bool isRunning() const { return mIterator != nullptr; }

private:
    ZKObserverStateMachine* mMachine = nullptr;
    ZKStateMachineIterator* mIterator = nullptr;
    IZKUResourceManager const& mResources;
    ZKObserverStateMachineFactory& mFactory;
    ZKUResourceName mTreeName;
};
