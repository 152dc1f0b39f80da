/*
 * Forwards evaluation and reset to the owned comparison, which is deleted with the transition.
 */
#include "logic/statemachine/ZKStateTransition.h"

#include "logic/rules/IZKComparison.h"

ZKStateTransition::~ZKStateTransition()
{
    delete mComparison;
}

bool ZKStateTransition::evaluate()
{
    return mComparison->compare();
}

void ZKStateTransition::reset()
{
    mComparison->reset();
}
