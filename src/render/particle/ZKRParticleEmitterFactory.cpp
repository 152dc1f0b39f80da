/*
 * Makes emitters from a type number, from XML or from an existing emitter, going through the
 * factory that the shared map holds for the type. setFactoryMap must come before setup, because
 * setup registers through the map. The built-in factories are owned by a list here, while the map
 * is only borrowed. The caller owns the emitter it is given.
 */
#include "render/particle/ZKRParticleEmitterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleEmitterConeAnim.h"
#include "render/particle/ZKRParticleEmitterManual.h"
#include "render/particle/ZKRParticleEmitterProxy.h"
#include "render/particle/ZKRParticleEmitterWaterWake.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleWaterSurfaceYEqual0.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
using EmitterFactoryMap = ZKRParticleFactoryMap<IZKRParticleEmitterFactory>;
constexpr eAllocBucket kAllocBucketEmitterFactories = static_cast<eAllocBucket>(41);

EmitterFactoryMap::Map* sEmitterFactoryMap = nullptr;
std::vector<std::unique_ptr<IZKRParticleEmitterFactory>> sEmitterFactories;

// Gives each water-wake emitter the water set now, or a flat one at height 0 while none is.
class WaterWakeFactory final : public ZKRParticlePureFactory<IZKRParticleEmitterFactory, ZKRParticleEmitterWaterWake>
{
public:
    WaterWakeFactory() : ZKRParticlePureFactory("WaterWake") {}
    ZKRParticleEmitter* create() const override
    {
        return new (kAllocBucketEmitterFactories)
            ZKRParticleEmitterWaterWake(mpWater != nullptr ? *mpWater : mDefaultWater);
    }
    // Only the pointer is kept, so the surface has to outlive its use here, up to the next
    // setWater.
    void setWater(IZKRParticleWaterSurface const* water) { mpWater = water; }

private:
    IZKRParticleWaterSurface const* mpWater = nullptr;
    ZKRParticleWaterSurfaceYEqual0 const mDefaultWater{0.01f};
};
// Points at an entry that sEmitterFactories owns, typed so that setWater can be reached without a
// lookup and a cast.
WaterWakeFactory* sWaterWakeFactory = nullptr;

template <class Kind> IZKRParticleEmitterFactory* makeEmitterFactory(char const* name)
{
    return new (kAllocBucketEmitterFactories) ZKRParticleKindFactory<IZKRParticleEmitterFactory, Kind>(name);
}
} // namespace

void ZKRParticleEmitterFactory::setFactoryMap(Map* map)
{
    sEmitterFactoryMap = map;
}

void ZKRParticleEmitterFactory::setupLowLevelFactoryMaps()
{
    sWaterWakeFactory = new (kAllocBucketEmitterFactories) WaterWakeFactory;
    // The abstract emitter cannot be constructed and the water wake needs a water to be
    // constructed with, so these two do without makeEmitterFactory.
    for (IZKRParticleEmitterFactory* factory : std::initializer_list<IZKRParticleEmitterFactory*>{
             new (kAllocBucketEmitterFactories)
                 ZKRParticlePureFactory<IZKRParticleEmitterFactory, ZKRParticleEmitter>("Base"),
             makeEmitterFactory<ZKRParticleEmitterCone>("Cone"),
             makeEmitterFactory<ZKRParticleEmitterProxy>("Proxy"),
             makeEmitterFactory<ZKRParticleEmitterConeAnim>("Animated Cone"),
             makeEmitterFactory<ZKRParticleEmitterManual>("Manual"), sWaterWakeFactory})
    {
        // Ownership is taken before registering; addFactory is handed only the raw pointer.
        sEmitterFactories.emplace_back(factory);
        addFactory(factory);
    }
}

void ZKRParticleEmitterFactory::teardownLowLevelFactoryMaps()
{
    // Cleared first, so that a later setWaterSurface finds null instead of a destroyed factory.
    sWaterWakeFactory = nullptr;
    sEmitterFactories.clear();
    sEmitterFactories.shrink_to_fit();
}

void ZKRParticleEmitterFactory::setWaterSurface(IZKRParticleWaterSurface const* water)
{
    // Before setup and after teardown the call is dropped, not remembered: a new setup starts with
    // the flat water.
    if (sWaterWakeFactory != nullptr)
    {
        sWaterWakeFactory->setWater(water);
    }
}

void ZKRParticleEmitterFactory::addFactory(IZKRParticleEmitterFactory const* factory)
{
    EmitterFactoryMap::add(sEmitterFactoryMap, factory);
}

IZKRParticleEmitterFactory const* ZKRParticleEmitterFactory::getFactory(int type)
{
    return EmitterFactoryMap::get(sEmitterFactoryMap, type);
}

ZKRParticleEmitter* ZKRParticleEmitterFactory::createFromType(int type)
{
    IZKRParticleEmitterFactory const* const factory = getFactory(type);
    return factory != nullptr ? factory->create() : nullptr;
}

ZKRParticleEmitter* ZKRParticleEmitterFactory::readFromXML(ZKUXMLNode const* node)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    int const type = EmitterFactoryMap::readType(sEmitterFactoryMap, node);
    // A type of -1 skips the lookup; that, an unregistered type and a factory that yields null all
    // end in the same report.
    ZKRParticleEmitter* const emitter = type != -1 ? createFromType(type) : nullptr;
    if (emitter == nullptr)
    {
        ZKRParticleErrors::reportUnknownKind("emitter", node);
        return nullptr;
    }
    emitter->setHandle(EmitterFactoryMap::readHandle(node));
    emitter->readFromXML(node);
    return emitter;
}

// Works by listing the members of both emitters and copying list to list, which lines up because
// both are made for the same type and list in a fixed order. State outside the lists, such as the
// bound stream and the death callbacks, is not carried over, so the clone has to be bound before
// it emits.
ZKRParticleEmitter* ZKRParticleEmitterFactory::clone(ZKRParticleEmitter const* source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    ZKRParticleEmitter* const made = createFromType(source->getType());
    if (made == nullptr)
    {
        return nullptr;
    }
    // Listing needs the source's members by address; it only reads through them here.
    auto* const from = const_cast<ZKRParticleEmitter*>(source);
    ZKRParticleEmitter::Parameters fromParameters;
    ZKRParticleEmitter::Parameters toParameters;
    from->getParameters(fromParameters);
    made->getParameters(toParameters);
    made->setHandle(source->getHandle());
    ZKRParticleParameter::copy(toParameters, fromParameters);
    ZKRTrashAnimBase::List fromAnimations;
    ZKRTrashAnimBase::List toAnimations;
    from->getAnimations(fromAnimations);
    made->getAnimations(toAnimations);
    if (!ZKRTrashAnimBase::copyList(toAnimations, fromAnimations))
    {
        // A clone whose animations could not be copied is not handed out.
        delete made;
        return nullptr;
    }
    return made;
}
