/*
 * Takes the position from the animated bone when it is found, but the direction from the entity's
 * world transform either way.
 */
#include "entity/attachment/ZKAPositionUpdaterByBone.h"

#include "entity/IZKEntity.h"

void ZKAPositionUpdaterByBone::getPositionInfo(ZKUVector3& position, ZKUVector3& direction)
{
    ZKUTransform const& world = mEntity.getWorldTransform();
    ZKUTransform bone;
    position =
        mEntity.getAnimatedBoneTransform(mBoneName, bone) ? bone.getTranslation() : world.getTranslation();
    world.getAxisForward(direction);
}
