/*
 * Wraps a state tree and forwards the state calls to its root, doing nothing when there is no
 * root. Iterators it creates are registered with the current observer and handed to the caller;
 * the machine itself keeps no pointer to them.
 */
#include "logic/statemachine/ZKObserverStateMachine.h"

#include "logic/statemachine/ZKStateMachineObserver.h"

ZKObserverStateMachine::~ZKObserverStateMachine()
{
    delete mObserver;
    delete mRoot;
}

void ZKObserverStateMachine::onEnter()
{
    if (mRoot != nullptr)
    {
        mRoot->onEnter();
    }
}

void ZKObserverStateMachine::onUpdate()
{
    if (mRoot != nullptr)
    {
        mRoot->onUpdate();
    }
}

void ZKObserverStateMachine::onExit()
{
    if (mRoot != nullptr)
    {
        mRoot->onExit();
    }
}

ZKIdentifier const& ZKObserverStateMachine::getId() const
{
    return mRoot != nullptr ? mRoot->getId() : ZKIdentifier::sInvalidIdentifier;
}

ZKStateMachineIterator* ZKObserverStateMachine::createStateMachineIterator()
{
    if (mRoot == nullptr)
    {
        return nullptr;
    }
    ZKStateMachineIterator* const iterator = mRoot->createStateMachineIterator();
    // An iterator created before setObserver is not added afterwards, so the observer has to be
    // set first.
    if (mObserver != nullptr)
    {
        mObserver->addStateMachine(iterator);
    }
    return iterator;
}

void ZKObserverStateMachine::setObserver(ZKStateMachineObserver* observer)
{
    delete mObserver;
    mObserver = observer;
}
