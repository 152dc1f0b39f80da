#pragma once
#include "game/gui/screens/QXGUIState.h"

class QXGUIStateMachine;

// Builds states into a machine one at a time: each state is stored as soon as it is begun.
class QXGUIStateBuilder
{
public:
    explicit QXGUIStateBuilder(QXGUIStateMachine& machine) : mMachine(machine) {}

    void buildState(QXGUIStateIDs::QXGUIStateIDTypesEnum const& id,
                    QXGUIStateContexts::QXGUIStateContextTypesEnum const& context);
    // Appends to the state being built; nothing between states.
    void addTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum const& event,
                       QXGUITransitionActions::QXGUITransitionActionTypesEnum const& action,
                       QXGUIStateIDs::QXGUIStateIDTypesEnum const& target);
    void closeState() { mpState = nullptr; }

private:
    QXGUIStateMachine& mMachine;
    QXGUIState* mpState = nullptr;
};
