/*
 * Hands each entity to the manager's destroyEntity and reports true without checking the outcome.
 */
#include "entity/ZKEntityDeletionOperator.h"

#include "entity/IZKEntityMgr.h"

bool ZKEntityDeletionOperator::operateOnEnt(IZKEntity& entity)
{
    mManager.destroyEntity(&entity);
    return true;
}
