#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/statemachine/IZKConnectedState.h"

#include <utility>
#include <vector>

class IZKStateAction;
class IZKStateTransition;

// A state of a tree: its action, its outgoing transitions in test order and its children, kept
// sorted by identifier, one of which is the start child. It owns all of them.
class ZKConnectedState final : public IZKConnectedState
{
public:
    using Child = std::pair<ZKIdentifier, ZKConnectedState*>;
    using Children = std::vector<Child, ZKAllocator<Child, kAllocBucketGeneral>>;
    using Transitions =
        std::vector<IZKStateTransition*, ZKAllocator<IZKStateTransition*, kAllocBucketGeneral>>;

    ZKConnectedState(ZKIdentifier const& id, IZKStateAction* action, ZKIdentifier const& startChildId)
        : mStartChildId(startChildId), mId(id), mAction(action)
    {
    }
    ZKConnectedState(ZKConnectedState const&) = delete;
    ZKConnectedState& operator=(ZKConnectedState const&) = delete;
    ~ZKConnectedState() override;

    // A child under an identifier already present replaces (and deletes) the old one.
    void addState(ZKIdentifier const& id, ZKConnectedState* child);
    void addTransition(IZKStateTransition* transition) { mTransitions.push_back(transition); }
    void resetTransitions();

    // Resets the transitions' tests before the enter action runs, so countdowns start again.
    void onEnter() override;
    void onUpdate() override;
    void onExit() override;
    ZKIdentifier const& getId() const override { return mId; }
    ZKStateMachineIterator* createStateMachineIterator() override;

    ZKConnectedState* getStartChild() const { return mStartChild; }
    ZKIdentifier const& getStartChildId() const { return mStartChildId; }
    // Null when no child has the identifier.
    ZKConnectedState* findChild(ZKIdentifier const& id) const;
    Children const& getChildren() const { return mChildren; }
    Transitions const& getTransitions() const { return mTransitions; }

private:
    ZKIdentifier mStartChildId;
    ZKConnectedState* mStartChild = nullptr;
    Children mChildren;
    ZKIdentifier mId;
    IZKStateAction* mAction;
    Transitions mTransitions;
};
