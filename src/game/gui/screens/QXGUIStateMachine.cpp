/*
 * Holds the screen states by id and moves between them on events. doTransition finds the move in
 * the current state, announces it on the bus, switches state and returns the action to the caller.
 * The machine owns its states, and mpCurrent points at one of them or is null.
 */
#include "game/gui/screens/QXGUIStateMachine.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXGUIStateMachine::QXGUIStateMachine(IZKUMessageHandler& bus)
    : mBus(bus), mTransitionData(ZKPropertyMapFactory().createPropertyMap(kAllocBucket))
{
}

QXGUIStateMachine::~QXGUIStateMachine()
{
    for (auto const& [id, state] : mStates)
    {
        delete state;
    }
}

void QXGUIStateMachine::addState(QXGUIState const* state)
{
    if (state == nullptr)
    {
        return;
    }
    auto const [at, added] = mStates.try_emplace(state->getID(), state);
    if (!added)
    {
        // Moves mpCurrent to the replacement before the old state is deleted, or it would be left
        // dangling.
        if (mpCurrent == at->second)
        {
            mpCurrent = state;
        }
        delete at->second;
        at->second = state;
    }
}

// An unknown id clears the current state, after which doTransition returns kNoTransition until a
// known one is set.
void QXGUIStateMachine::setCurrentState(QXGUIStateIDs::QXGUIStateIDTypesEnum id)
{
    auto const found = mStates.find(id);
    mpCurrent = found != mStates.end() ? found->second : nullptr;
}

// For example, in the factory's table event 4 in state 1 announces 1 as previous and 2 as next,
// enters state 2 and returns action 3.
QXGUITransitionActions::QXGUITransitionActionTypesEnum
QXGUIStateMachine::doTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum const& event)
{
    QXGUIStateTransition const* const transition = mpCurrent != nullptr ? mpCurrent->getTransition(event) : nullptr;
    if (transition == nullptr)
    {
        return QXGUITransitionActions::kNoTransition;
    }
    // Copied: a receiver may rebuild the table while the message is out.
    QXGUIStateTransition const move = *transition;
    if (mTransitionData)
    {
        mTransitionData->setProperty(kPreviousUIStateToken, mpCurrent->getID(), kAllocBucket);
        mTransitionData->setProperty(kNextUIStateToken, move.target, kAllocBucket);
    }
    // Sent even when the map could not be made, in which case the message carries a null map.
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::UIStateTransition, mTransitionData));
    // The target is looked up only now, so a state replaced during the dispatch is found in its
    // new form, and a state set by a receiver is overridden.
    setCurrentState(move.target);
    return move.action;
}

QXGUIStateContexts::QXGUIStateContextTypesEnum QXGUIStateMachine::getCurrentContext() const
{
    return mpCurrent != nullptr ? mpCurrent->getContext() : QXGUIStateContexts::kNoState;
}

// visit must not replace the state it is given, since addState would delete it while the reference
// is in use.
void QXGUIStateMachine::forEachState(std::function<void(QXGUIState const&)> const& visit) const
{
    for (auto const& [id, state] : mStates)
    {
        visit(*state);
    }
}
