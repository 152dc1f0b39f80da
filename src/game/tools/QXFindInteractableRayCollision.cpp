/*
 * Asks the finder about the picked entity, after the validity test that guards the dereference.
 */
#include "game/tools/QXFindInteractableRayCollision.h"

#include "entity/IZKEntity.h"
#include "physics/ZKRayPickOutput.h"

bool QXFindInteractableRayCollision::operator()(ZKRayPickOutput const& output) const
{
    ZKEntityHandle entity = output.entity;
    return entity.isValid() && mFinder.operateOnEnt(*entity.operator->());
}
