#pragma once
#include "logic/statemachine/IZKConnectedState.h"

class ZKStateMachineObserver;

// A state tree whose states watch what their transitions read, with the observer that steps its
// iterators. It owns both; destroy its iterators before it.
class ZKObserverStateMachine final : public IZKConnectedState
{
public:
    explicit ZKObserverStateMachine(IZKConnectedState* root) : mRoot(root) {}
    ZKObserverStateMachine(ZKObserverStateMachine const&) = delete;
    ZKObserverStateMachine& operator=(ZKObserverStateMachine const&) = delete;
    ~ZKObserverStateMachine() override;

    void onEnter() override;
    void onUpdate() override;
    void onExit() override;
    ZKIdentifier const& getId() const override;
    // Null without a root; otherwise the new iterator is also stepped by the observer.
    ZKStateMachineIterator* createStateMachineIterator() override;
    // Takes ownership.
    void setObserver(ZKStateMachineObserver* observer);

private:
    IZKConnectedState* mRoot;
    ZKStateMachineObserver* mObserver = nullptr;
};
