/*
 * Creates the observer first and hands it to mActions before mTrees builds the tree, so it is
 * already in place then; the finished machine gets the same observer.
 */
#include "logic/state/ZKObserverStateMachineFactory.h"

#include "logic/state/ZKConnectedState.h"
#include "logic/state/ZKObserverStateMachine.h"
#include "logic/state/ZKStateMachineObserver.h"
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
