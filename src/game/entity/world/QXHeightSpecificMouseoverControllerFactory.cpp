/*
 * Makes a height mouse-over controller for an entity once its description has passed the check for
 * the sound key, and hands it the factory's picks and a newly generated id.
 */
#include "game/entity/world/QXHeightSpecificMouseoverControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/entity/world/QXHeightSpecificMouseoverController.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXHeightSpecificMouseoverControllerFactory::createController(
    IZKUMessageHandler& handler, ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (!ZKControllerDescription::has(description, kSoundPropertyNameToken, "A height mouse-over controller",
                                      mErrors))
    {
        return nullptr;
    }
    // The sound is read without a default, which relies on the check above having found the key.
    return new (static_cast<eAllocBucket>(13)) QXHeightSpecificMouseoverController(
        handler, mGUIDs.generateID(), entity.getGUID(), mPicks, description->getStringToken(kSoundPropertyNameToken));
}
