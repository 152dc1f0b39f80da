/*
 * Swaps or stops one particle system on request and keeps it attached to the entity. A message
 * picks the system, places it and sets its full rate; after that each update only moves it. Both
 * paths share setTransform(), so a new system starts exactly where later updates will hold it.
 */
#include "game/entity/effect/QXSwitchableParticleController.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXSwitchableParticleController::QXSwitchableParticleController(IZKUMessageHandler& bus, unsigned int id,
                                                               ZKEntityHandle const& entity,
                                                               IZKUResourceManager const& resources)
    : ZKController(bus, id), mParticles(bus, resources), mEntity(entity)
{
    bus.subscribeToTargetedMessage(entity.getGUID(), QXMessageTypes::ChangeStaticParticles, &getListener());
}

void QXSwitchableParticleController::update()
{
    if (ZKParameterizableParticleSystem* const particles = mParticles.getCurrentParticles())
    {
        setTransform(*particles);
    }
}

void QXSwitchableParticleController::processMessage(ZKUMessage const& message)
{
    auto const* const change = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = change != nullptr ? change->getVal() : nullptr;
    // A message of another type, one that carries no property map and one whose map is null are
    // all ignored, leaving the current particles as they are.
    if (message.getTypeId() != QXMessageTypes::ChangeStaticParticles || !map)
    {
        return;
    }
    if (!map->getBool(kBoolValueToken, true))
    {
        mParticles.clearCurrentParticles();
        return;
    }
    mParticles.setParticleSystem(map->getPropertyConst<ZKUResourceName>(kParticleSystemToken, {}));
    // The system is placed before its rate is raised, so spawning does not begin at a stale
    // position. The check covers a name that leaves no current system.
    if (ZKParameterizableParticleSystem* const particles = mParticles.getCurrentParticles())
    {
        setTransform(*particles);
        particles->setRateToSpawnAsPercentage(1.0f);
    }
}

void QXSwitchableParticleController::setTransform(ZKParameterizableParticleSystem& particles) const
{
    IZKEntity const* const entity = mEntity.getConst();
    if (entity == nullptr)
    {
        return;
    }
    auto const* const offset = entity->getPropertyPointerConst<ZKUTransform>(kSwitchableParticleTransformToken);
    if (offset == nullptr)
    {
        particles.setTransform(entity->getWorldTransform());
        return;
    }
    // The offset is local: it applies first, then the entity's transform.
    ZKUTransform placed;
    // With an offset of one unit along x and an unrotated, unscaled entity at (10, 0, 0), the
    // system lands at (11, 0, 0); when the entity turns, the offset turns with it.
    offset->mult(entity->getWorldTransform(), placed);
    particles.setTransform(placed);
}
