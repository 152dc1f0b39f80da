/*
 * Passes the entity itself to the held operator as its property map.
 */
#include "entity/ZKEntityOperatorToPropertyMapOperatorAdapter.h"

#include "entity/IZKEntity.h"

bool ZKEntityOperatorToPropertyMapOperatorAdapter::operateOnEnt(IZKEntity& entity)
{
    if (mOperator)
    {
        mOperator->operate(entity);
    }
    return true;
}
