/*
 * Fills a state machine one state at a time. buildState hands the new state to the machine and
 * keeps a pointer to it, through which addTransition appends until closeState drops it.
 */
#include "game/gui/screens/QXGUIStateBuilder.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/gui/screens/QXGUIStateMachine.h"

void QXGUIStateBuilder::buildState(QXGUIStateIDs::QXGUIStateIDTypesEnum const& id,
                                   QXGUIStateContexts::QXGUIStateContextTypesEnum const& context)
{
    mpState = new (QXGUIState::kAllocBucket) QXGUIState(id, context);
    // The machine owns the state from here on; mpState only borrows it.
    mMachine.addState(mpState);
}

void QXGUIStateBuilder::addTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum const& event,
                                      QXGUITransitionActions::QXGUITransitionActionTypesEnum const& action,
                                      QXGUIStateIDs::QXGUIStateIDTypesEnum const& target)
{
    if (mpState != nullptr)
    {
        mpState->addTransition({event, action, target});
    }
}
