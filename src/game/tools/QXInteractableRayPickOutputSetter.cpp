/*
 * Overwrites a shared pick record by value, using a default-constructed one when nothing is found
 * or on deactivation.
 */
#include "game/tools/QXInteractableRayPickOutputSetter.h"

#include "physics/ZKRayPickOutput.h"

void QXInteractableRayPickOutputSetter::deactivate()
{
    mOutput = ZKRayPickOutput{};
}

void QXInteractableRayPickOutputSetter::update()
{
    ZKRayPickOutput const* const found = mFinder.findRayPickOutput(mOperators);
    mOutput = found != nullptr ? *found : ZKRayPickOutput{};
}
