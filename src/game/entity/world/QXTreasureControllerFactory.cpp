/*
 * Builds the controller of one treasure after checking that its entity exists and carries the
 * availability flag. Either failure gives the same report and a null result, so callers must
 * expect null.
 */
#include "game/entity/world/QXTreasureControllerFactory.h"

#include "ai/JVRPropKeys.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/entity/world/QXTreasureController.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXTreasureControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                             ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity const* const treasure = entity.getConst();
    if (treasure == nullptr || treasure->getPropertyPointerConst<bool>(kTreasureAvailableToken) == nullptr)
    {
        ZKControllerDescription::reportMissing(kTreasureAvailableToken, "A treasure", mErrors);
        return nullptr;
    }
    // A missing key gives the invalid resource name. The controller stores its own copy, so the
    // name need not outlive the description.
    ZKUResourceName const& sparkle =
        description->getPropertyConst<ZKUResourceName>(kParticleSystemToken, ZKUResourceName::sInvalidResourceName);
    return new (static_cast<eAllocBucket>(13))
        QXTreasureController(handler, mGUIDs.generateID(), mTimekeeper, entity, sparkle);
}
