/*
 * Compares entities by address, stopping at the first tracker that matches; with no trackers every
 * entity gets !mAcceptTracked.
 */
#include "game/entity/QXEntityTrackerAccepter.h"

#include "entity/ZKEntityTracker.h"

bool QXEntityTrackerAccepter::operateOnEnt(IZKEntity& entity)
{
    for (ZKEntityTracker const* const tracker : mTrackers)
    {
        if (tracker->getEntity().getConst() == &entity)
        {
            return mAcceptTracked;
        }
    }
    return !mAcceptTracked;
}
