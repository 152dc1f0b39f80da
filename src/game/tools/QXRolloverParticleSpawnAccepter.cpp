/*
 * Finds the particle system name for a pick, looking under one key first in the properties of the
 * hit surface type and then on the picked entity. The operator accepts a pick when this lookup
 * gives a valid name, so the test and a later request for the name follow the same rule.
 */
#include "game/tools/QXRolloverParticleSpawnAccepter.h"

#include "entity/IZKEntity.h"
#include "physics/ZKRayPickOutput.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

#include <utility>

QXRolloverParticleSpawnAccepter::QXRolloverParticleSpawnAccepter(ZKSurfaceTypeAttributeMapper const& surfaces,
                                                                 ZKPropertyKey key)
    : mSurfaces(surfaces), mKey(std::move(key))
{
}

bool QXRolloverParticleSpawnAccepter::operator()(ZKRayPickOutput const& output) const
{
    return getParticleSystemName(output).isValid();
}

ZKUResourceName QXRolloverParticleSpawnAccepter::getParticleSystemName(ZKRayPickOutput const& output) const
{
    ZKPropertyValue const& surface =
        mSurfaces.getSurfaceProperty(static_cast<eZKSurfaceType>(output.surfaceType), mKey);
    // A name held by the surface wins even if it is not valid; the entity is then not asked.
    if (ZKUResourceName const* const name = surface.tryGet<ZKUResourceName>())
    {
        return *name;
    }
    // A pick with no live entity, or an entity without the key, ends in a default name.
    IZKEntity const* const live = output.entity.getConst();
    ZKUResourceName const* const own = live != nullptr ? live->getPropertyPointerConst<ZKUResourceName>(mKey) : nullptr;
    return own != nullptr ? *own : ZKUResourceName();
}
