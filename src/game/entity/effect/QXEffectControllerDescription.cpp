/*
 * Fetches what an effect controller cannot do without, and reports the lack of it in the same
 * step. A null result means that the report has been made, so a factory only has to test for null
 * and give up. Both reports take the entity's name from nameOf, which also copes with an entity
 * that is gone.
 */
#include "game/entity/effect/QXEffectControllerDescription.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "physics/IZKPhysicsComponent.h"

ZKURefCountedPtr<IZKPhysicsComponent> QXEffectControllerDescription::requirePhysics(ZKEntityHandle const& entity,
                                                                                   char const* what,
                                                                                   IZKErrorHandler& errors)
{
    IZKEntity const* const self = entity.getConst();
    // A missing entity and an entity without the component both end as null here and share one
    // report.
    IZKPhysicsComponent* const physics = self != nullptr ? IZKPhysicsComponent::of(*self) : nullptr;
    if (physics == nullptr)
    {
        ZKString text;
        text.printf("%s for \"%s\" without a physics component is not made.", what, nameOf(entity));
        errors.report(text.c_str());
    }
    return ZKURefCountedPtr<IZKPhysicsComponent>(physics);
}

ZKURefCountedPtr<ZKRParticleSystem> QXEffectControllerDescription::loadParticles(
    ZKParticleSystemLoader const& loader, ZKURefCountedPtr<IZKPropertyMap> const& description,
    ZKPropertyKey const& key, ZKEntityHandle const& entity, char const* what, IZKErrorHandler& errors)
{
    auto const* const name = description ? description->getCheckedPointer<ZKUResourceName>(key) : nullptr;
    // The loader is asked only for a valid name. No description, no such key, an invalid name and
    // a failed load all leave this null and lead to the same report.
    ZKURefCountedPtr<ZKRParticleSystem> particles =
        name != nullptr && name->isValid() ? loader.createParticleSystem(*name) : nullptr;
    if (!particles)
    {
        ZKString text;
        text.printf("%s for \"%s\" without a loadable \"%s\" is not made.", what, nameOf(entity),
                    key.getToken().getStr().c_str());
        errors.report(text.c_str());
    }
    return particles;
}

char const* QXEffectControllerDescription::nameOf(ZKEntityHandle const& entity)
{
    IZKEntity const* const self = entity.getConst();
    // The report formats this with %s, which needs a real string, so a missing entity gets a fixed
    // text.
    return self != nullptr ? self->getName().getStr().c_str() : "a missing entity";
}
