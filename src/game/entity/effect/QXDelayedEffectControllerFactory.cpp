/*
 * Reads the delay, the reset type and the starting state from the description, lets the entity
 * override the starting state, and makes the controller from them.
 */
#include "game/entity/effect/QXDelayedEffectControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/effect/QXDelayedEffectController.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

IZKController* QXDelayedEffectControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                                  ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (!ZKControllerDescription::hasOperator(description, kPropertyMapOperatorsToken, "A delayed effect", mErrors))
    {
        return nullptr;
    }
    // The description's value serves as the fallback for the entity's: true here and false on the
    // entity gives false, and true stays when the entity has no value.
    bool initiallyActive = description->getBool(kInitiallyActiveToken, false);
    if (IZKEntity const* const self = entity.getConst())
    {
        initiallyActive = self->getBool(kInitiallyActiveToken, initiallyActive);
    }
    // Clamped while still signed. A delay of -5 becomes 0, where a plain conversion to a 32-bit
    // unsigned value would make it 4294967291 ms, nearly 50 days.
    int const delay = std::max(description->getInt(kDelayToken, kDefaultDelayMs), 0);
    return new (static_cast<eAllocBucket>(13)) QXDelayedEffectController(
        handler, mGUIDs.generateID(), entity, description->getUnsignedInt(kResetMessageTypeToken, 0u), mTimekeeper,
        static_cast<unsigned int>(delay),
        description->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kPropertyMapOperatorsToken, nullptr),
        initiallyActive);
}
