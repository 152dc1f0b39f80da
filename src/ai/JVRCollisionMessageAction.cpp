/*
 * Passes one add or remove on to the animal's manager; an add raises that type's count by one, so
 * a later remove action has to balance it.
 */
#include "ai/JVRCollisionMessageAction.h"

#include "ai/JVRCollisionCallbackManager.h"
#include "entity/IZKEntity.h"

void JVRCollisionMessageAction::execute()
{
    IZKEntity const* const animal = mEntity.getConst();
    JVRCollisionCallbackManager* const manager =
        animal != nullptr ? JVRCollisionCallbackManager::of(*animal) : nullptr;
    if (manager == nullptr)
    {
        return;
    }
    if (mAdd)
    {
        manager->addCallback(mMessageType);
    }
    else
    {
        manager->removeCallback(mMessageType);
    }
}
