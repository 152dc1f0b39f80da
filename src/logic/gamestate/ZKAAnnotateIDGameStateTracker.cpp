/*
 * Both overrides write the ID ahead of the change itself, so the ID is already current when the
 * change arrives.
 */
#include "logic/gamestate/ZKAAnnotateIDGameStateTracker.h"

void ZKAAnnotateIDGameStateTracker::setVariable(ZKPropertyKey const& key, ZKPropertyValue const& value)
{
    mTracker.setVariable<unsigned int>(mIDKey, mID);
    mTracker.setVariable(key, value);
}

void ZKAAnnotateIDGameStateTracker::variableUpdated(ZKPropertyKey const& key)
{
    mTracker.setVariable<unsigned int>(mIDKey, mID);
    mTracker.variableUpdated(key);
}
