/*
 * Runs one owned action per moment; all three must be non-null, because they are called without a
 * check.
 */
#include "logic/statemachine/ZKStateAction.h"

#include "logic/rules/IZKAction.h"

ZKStateAction::~ZKStateAction()
{
    delete mEnter;
    delete mUpdate;
    delete mExit;
}

void ZKStateAction::executeOnEnter()
{
    mEnter->execute();
}

void ZKStateAction::executeOnUpdate()
{
    mUpdate->execute();
}

void ZKStateAction::executeOnExit()
{
    mExit->execute();
}
