/*
 * Records a handle together with its cap whenever evaluate prefers it.
 */
#include "entity/ZKInstanceCappedEntitySelector.h"

void ZKInstanceCappedEntitySelector::operate(ZKSpawnedObjectHandle const& handle)
{
    if (evaluate(handle))
    {
        mFound = handle;
        mFoundCap = mSearched;
    }
}
