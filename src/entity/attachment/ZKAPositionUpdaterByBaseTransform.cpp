/*
 * Takes both position and facing from the entity's world transform, read anew on each call.
 */
#include "entity/attachment/ZKAPositionUpdaterByBaseTransform.h"

#include "entity/IZKEntity.h"

void ZKAPositionUpdaterByBaseTransform::getPositionInfo(ZKUVector3& position, ZKUVector3& direction)
{
    ZKUTransform const& world = mEntity.getWorldTransform();
    position = world.getTranslation();
    world.getAxisForward(direction);
}
