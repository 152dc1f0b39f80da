/*
 * Accepts an entity when its const subscript for the key yields a base value.
 */
#include "entity/ZKEntityWithPropertyOperator.h"

#include "entity/IZKEntity.h"

#include <utility>

bool ZKEntityWithPropertyOperator::operateOnEnt(IZKEntity& entity)
{
    return std::as_const(entity)[mKey].getBaseValue() != nullptr;
}
