#include "render/particle/ZKRParticleEmitterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRParticleEmitterConeAnim.h"

#include <memory>
#include <vector>

namespace
{
using EmitterFactoryMap = ZKRParticleFactoryMap<IZKRParticleEmitterFactory>;
constexpr eAllocBucket kAllocBucketEmitterFactories = static_cast<eAllocBucket>(41);

EmitterFactoryMap::Map* sEmitterFactoryMap = nullptr;
std::vector<std::unique_ptr<IZKRParticleEmitterFactory>> sEmitterFactories;
} // namespace

void ZKRParticleEmitterFactory::setFactoryMap(Map* map)
{
    sEmitterFactoryMap = map;
}

void ZKRParticleEmitterFactory::setupLowLevelFactoryMaps()
{
    sEmitterFactories.emplace_back(new (kAllocBucketEmitterFactories)
                                       ZKRParticlePureFactory<IZKRParticleEmitterFactory, ZKRParticleEmitter>("Base"));
    sEmitterFactories.emplace_back(new (kAllocBucketEmitterFactories)
                                       ZKRParticleKindFactory<IZKRParticleEmitterFactory, ZKRParticleEmitterCone>("Cone"));
    sEmitterFactories.emplace_back(
        new (kAllocBucketEmitterFactories)
            ZKRParticleKindFactory<IZKRParticleEmitterFactory, ZKRParticleEmitterConeAnim>("Animated Cone"));
    for (auto const& factory : sEmitterFactories)
    {
        addFactory(factory.get());
    }
}

void ZKRParticleEmitterFactory::teardownLowLevelFactoryMaps()
{
    sEmitterFactories.clear();
    sEmitterFactories.shrink_to_fit();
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
    ZKRParticleEmitter* const emitter = type != -1 ? createFromType(type) : nullptr;
    if (emitter == nullptr)
    {
        return nullptr;
    }
    emitter->setHandle(EmitterFactoryMap::readHandle(node));
    emitter->readFromXML(node);
    return emitter;
}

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
        delete made;
        return nullptr;
    }
    return made;
}
