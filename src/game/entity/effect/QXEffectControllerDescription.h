#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKErrorHandler;
class IZKPhysicsComponent;
class IZKPropertyMap;
class ZKParticleSystemLoader;
class ZKPropertyKey;
class ZKRParticleSystem;
class ZKEntityHandle;

// What the effect controllers' factories ask of the entity they make a controller for.
class QXEffectControllerDescription
{
public:
    // The entity's physics component; null, with "<what> for "<entity>" without a physics
    // component is not made." reported, when the entity has none or is gone.
    static ZKURefCountedPtr<IZKPhysicsComponent> requirePhysics(ZKEntityHandle const& entity, char const* what,
                                                                 IZKErrorHandler& errors);
    // The particle system named under key; null, with "<what> for "<entity>" without a loadable
    // "<key>" is not made." reported, when the description names none or it does not load.
    static ZKURefCountedPtr<ZKRParticleSystem> loadParticles(ZKParticleSystemLoader const& loader,
                                                             ZKURefCountedPtr<IZKPropertyMap> const& description,
                                                             ZKPropertyKey const& key, ZKEntityHandle const& entity,
                                                             char const* what, IZKErrorHandler& errors);
    // The entity's name for reports.
    static char const* nameOf(ZKEntityHandle const& entity);
};
