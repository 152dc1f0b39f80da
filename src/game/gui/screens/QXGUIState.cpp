/*
 * Finds a state's move for an event by scanning its transitions in order, so the earliest match
 * wins.
 */
#include "game/gui/screens/QXGUIState.h"

// The result points into mTransitions, so a later addTransition may invalidate it.
QXGUIStateTransition const* QXGUIState::getTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event) const
{
    for (QXGUIStateTransition const& transition : mTransitions)
    {
        if (transition.event == event)
        {
            return &transition;
        }
    }
    return nullptr;
}
