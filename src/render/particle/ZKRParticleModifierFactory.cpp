/*
 * Makes modifiers by type number, from an XML element or as a copy of another. setFactoryMap names
 * the map to use, setupLowLevelFactoryMaps then creates the built-in factories and enters them in
 * it, and creation looks kinds up there. A static list owns these factories, while the map, which
 * belongs to the particle manager, holds plain pointers to them. What createFromType, readFromXML
 * or clone returns may be null and otherwise belongs to the caller.
 */
#include "render/particle/ZKRParticleModifierFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleAge.h"
#include "render/particle/ZKRParticleCollisionKill.h"
#include "render/particle/ZKRParticleCollisionPlane.h"
#include "render/particle/ZKRParticleCollisionSpawn.h"
#include "render/particle/ZKRParticleColor.h"
#include "render/particle/ZKRParticleDrift.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleFlutterPos.h"
#include "render/particle/ZKRParticleFlutterVel.h"
#include "render/particle/ZKRParticleTileRandomizer.h"
#include "render/particle/ZKRParticleDrag.h"
#include "render/particle/ZKRParticleFade.h"
#include "render/particle/ZKRParticleGravity.h"
#include "render/particle/ZKRParticleSize.h"
#include "render/particle/ZKRParticleSizeRandomizer.h"
#include "render/particle/ZKRParticleSpin.h"
#include "render/particle/ZKRParticleSpinDown.h"
#include "render/particle/ZKRParticleVelocity.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
using ModifierFactoryMap = ZKRParticleFactoryMap<IZKRParticleModifierFactory>;
constexpr eAllocBucket kAllocBucketModifierFactories = static_cast<eAllocBucket>(41);

template <class Kind> IZKRParticleModifierFactory* makeModifierFactory(char const* name)
{
    return new (kAllocBucketModifierFactories) ZKRParticleKindFactory<IZKRParticleModifierFactory, Kind>(name);
}

// While this is null, lookups find nothing and additions are dropped, so it has to be set before
// the factories are set up.
ModifierFactoryMap::Map* sModifierFactoryMap = nullptr;
std::vector<std::unique_ptr<IZKRParticleModifierFactory>> sModifierFactories;
} // namespace

void ZKRParticleModifierFactory::setFactoryMap(Map* map)
{
    sModifierFactoryMap = map;
}

void ZKRParticleModifierFactory::setupLowLevelFactoryMaps()
{
    // Base and Collision Plane get factories that make nothing: their names and numbers are known,
    // but creating them gives null.
    for (IZKRParticleModifierFactory* factory : std::initializer_list<IZKRParticleModifierFactory*>{
             new (kAllocBucketModifierFactories) ZKRParticlePureFactory<IZKRParticleModifierFactory, ZKRParticleModifier>("Base"),
          makeModifierFactory<ZKRParticleAge>("Age"),
          makeModifierFactory<ZKRParticleVelocity>("Velocity"),
          makeModifierFactory<ZKRParticleGravity>("Gravity"),
          makeModifierFactory<ZKRParticleDrag>("Drag"),
          makeModifierFactory<ZKRParticleFade>("Fade"),
          makeModifierFactory<ZKRParticleSize>("Size"),
          makeModifierFactory<ZKRParticleSizeRandomizer>("Size Randomizer"),
          makeModifierFactory<ZKRParticleSpin>("Spin"),
          makeModifierFactory<ZKRParticleSpinDown>("Spin Down"),
          makeModifierFactory<ZKRParticleTileRandomizer>("Tile Randomizer"),
          new (kAllocBucketModifierFactories)
              ZKRParticlePureFactory<IZKRParticleModifierFactory, ZKRParticleCollisionPlane>("Collision Plane"),
          makeModifierFactory<ZKRParticleCollisionKill>("Collision Kill"),
          makeModifierFactory<ZKRParticleCollisionSpawn>("Collision Spawn"),
          makeModifierFactory<ZKRParticleColor>("Color"),
          makeModifierFactory<ZKRParticleFlutterVel>("Flutter Velocity"),
          makeModifierFactory<ZKRParticleFlutterPos>("Flutter Position"),
          makeModifierFactory<ZKRParticleDrift>("Drift")})
    {
        // The list takes ownership whether or not the map accepts the factory; if its number is
        // already in the map, the earlier factory stays there and this one is merely kept.
        sModifierFactories.emplace_back(factory);
        addFactory(factory);
    }
}

void ZKRParticleModifierFactory::teardownLowLevelFactoryMaps()
{
    // The map still holds pointers to the factories deleted here, so nothing may be looked up
    // until it is replaced or set to null.
    sModifierFactories.clear();
    sModifierFactories.shrink_to_fit();
}

void ZKRParticleModifierFactory::addFactory(IZKRParticleModifierFactory const* factory)
{
    ModifierFactoryMap::add(sModifierFactoryMap, factory);
}

IZKRParticleModifierFactory const* ZKRParticleModifierFactory::getFactory(int type)
{
    return ModifierFactoryMap::get(sModifierFactoryMap, type);
}

ZKRParticleModifier* ZKRParticleModifierFactory::createFromType(int type)
{
    IZKRParticleModifierFactory const* const factory = getFactory(type);
    // Null comes back both for a number without a factory and for a kind that cannot be made.
    return factory != nullptr ? factory->create() : nullptr;
}

ZKRParticleModifier* ZKRParticleModifierFactory::readFromXML(ZKUXMLNode const* node)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    // A type attribute wins over the name and is not checked against the map here, so an unknown
    // number fails only at creation. Without one, the name "gravity" matches "Gravity" and gives
    // 3.
    int const type = ModifierFactoryMap::readType(sModifierFactoryMap, node);
    ZKRParticleModifier* const modifier = type != -1 ? createFromType(type) : nullptr;
    if (modifier == nullptr)
    {
        ZKRParticleErrors::reportUnknownKind("modifier", node);
        return nullptr;
    }
    modifier->setHandle(ModifierFactoryMap::readHandle(node));
    modifier->readFromXML(node);
    return modifier;
}

ZKRParticleModifier* ZKRParticleModifierFactory::clone(ZKRParticleModifier const* m)
{
    if (m == nullptr)
    {
        return nullptr;
    }
    ZKRParticleModifier* const made = createFromType(m->getType());
    if (made == nullptr)
    {
        return nullptr;
    }
    // Listing needs the source's members by address; it only reads through them here.
    ZKRParticleModifier::Parameters fromParameters;
    ZKRParticleModifier::Parameters toParameters;
    const_cast<ZKRParticleModifier*>(m)->getParameters(fromParameters);
    // Both objects are of one kind and list their parameters in the same fixed order, so the two
    // lists line up entry by entry.
    made->getParameters(toParameters);
    made->setHandle(m->getHandle());
    if (!ZKRParticleParameter::copy(toParameters, fromParameters))
    {
        // The new modifier has no other owner yet, so it must be deleted here when the copy fails.
        delete made;
        return nullptr;
    }
    return made;
}
