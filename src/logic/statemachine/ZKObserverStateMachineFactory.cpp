/*
 * Gives each machine its own new observer. The action factory receives it before the tree is
 * built, because the states' observer actions take the pointer during that build.
 */
#include "logic/statemachine/ZKObserverStateMachineFactory.h"

#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKObserverStateMachine.h"
#include "logic/statemachine/ZKStateMachineObserver.h"
#include "property/value/IZKPropertyMap.h"

ZKObserverStateMachine*
ZKObserverStateMachineFactory::createStateMachine(ZKURefCountedPtr<IZKPropertyMap> map)
{
    auto* const observer = new ZKStateMachineObserver;
    mActions.setObserver(observer);
    auto* const machine = new ZKObserverStateMachine(mTrees.createStateTree(map));
    machine->setObserver(observer);
    return machine;
}
