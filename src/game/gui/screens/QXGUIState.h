#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/app/registry/QXGUIStateIDs.h"
#include "game/gui/screens/QXGUITransitionTypes.h"

#include <vector>

// One move out of a state: the event that takes it, the action handed back, the state it leads to.
struct QXGUIStateTransition
{
    QXGUITransitionEvents::QXGUITransitionEventTypesEnum event;
    QXGUITransitionActions::QXGUITransitionActionTypesEnum action;
    QXGUIStateIDs::QXGUIStateIDTypesEnum target;
};

// A state of the screen flow: its id, the context screens read in it and its transitions in the
// order they were added.
class QXGUIState
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);

    QXGUIState(QXGUIStateIDs::QXGUIStateIDTypesEnum id, QXGUIStateContexts::QXGUIStateContextTypesEnum context)
        : mID(id), mContext(context)
    {
    }

    QXGUIStateIDs::QXGUIStateIDTypesEnum getID() const { return mID; }
    QXGUIStateContexts::QXGUIStateContextTypesEnum getContext() const { return mContext; }
    void addTransition(QXGUIStateTransition const& transition) { mTransitions.push_back(transition); }
    // The first transition taken by event; null when the state has none.
    QXGUIStateTransition const* getTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event) const;
    unsigned long getTransitionCount() const { return mTransitions.size(); }

private:
    QXGUIStateIDs::QXGUIStateIDTypesEnum mID;
    QXGUIStateContexts::QXGUIStateContextTypesEnum mContext;
    std::vector<QXGUIStateTransition, ZKAllocator<QXGUIStateTransition, kAllocBucket>> mTransitions;
};
