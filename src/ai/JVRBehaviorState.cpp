/*
 * Runs a state's action lists as the state is entered, updated or left, passing each call to the
 * parent first. The state owns its parent and its actions, so deleting it deletes the whole parent
 * chain, and neither may be shared between states.
 */
#include "ai/JVRBehaviorState.h"

#include "logic/rules/IZKResettableAction.h"

JVRBehaviorState::~JVRBehaviorState()
{
    delete mpParent;
    for (Actions const* const list : {&mEnter, &mUpdate, &mExit})
    {
        for (IZKResettableAction* const action : *list)
        {
            delete action;
        }
    }
}

void JVRBehaviorState::run(Actions const& actions)
{
    for (IZKResettableAction* const action : actions)
    {
        action->execute();
    }
}

void JVRBehaviorState::reset(Actions const& actions)
{
    for (IZKResettableAction* const action : actions)
    {
        action->reset();
    }
}

void JVRBehaviorState::onEnter()
{
    if (mpParent != nullptr)
    {
        mpParent->onEnter();
    }
    // All three lists are reset before the first enter action runs, so update and exit actions
    // also start afresh on re-entry.
    reset(mEnter);
    reset(mUpdate);
    reset(mExit);
    run(mEnter);
}

void JVRBehaviorState::onUpdate()
{
    if (mpParent != nullptr)
    {
        mpParent->onUpdate();
    }
    run(mUpdate);
}

void JVRBehaviorState::onExit()
{
    if (mpParent != nullptr)
    {
        mpParent->onExit();
    }
    run(mExit);
}
