/*
 * Puts the entity exactly at its body's transform, with no offset, once both pointers are set.
 */
#include "physics/havok/ZKSyncRigidBodyToEntity.h"

#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpRigidBody.h"

void ZKSyncRigidBodyToEntity::update()
{
    if (mpBody != nullptr && mpEntity != nullptr)
    {
        mpEntity->setWorldTransform(ZKHavokUtil::toEngine(mpBody->getTransform()), true);
    }
}
