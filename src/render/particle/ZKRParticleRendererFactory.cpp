#include "render/particle/ZKRParticleRendererFactory.h"

#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleRendererSegmented.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using RendererFactoryMap = ZKRParticleFactoryMap<IZKRParticleRendererFactory>;
constexpr eAllocBucket kAllocBucketRendererFactories = static_cast<eAllocBucket>(41);

RendererFactoryMap::Map* sRendererFactoryMap = nullptr;
std::vector<std::unique_ptr<IZKRParticleRendererFactory>> sRendererFactories;
} // namespace

void ZKRParticleRendererFactory::setFactoryMap(Map* map)
{
    sRendererFactoryMap = map;
}

void ZKRParticleRendererFactory::setupLowLevelFactoryMaps()
{
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories) PureFactory<ZKRParticleRenderer>("Base"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        PureFactory<ZKRParticleRendererSegmented>("Segmented"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererBasic>("Basic"));
    for (auto const& factory : sRendererFactories)
    {
        addFactory(factory.get());
    }
}

void ZKRParticleRendererFactory::teardownLowLevelFactoryMaps()
{
    sRendererFactories.clear();
    sRendererFactories.shrink_to_fit();
}

void ZKRParticleRendererFactory::addFactory(IZKRParticleRendererFactory const* factory)
{
    RendererFactoryMap::add(sRendererFactoryMap, factory);
}

IZKRParticleRendererFactory const* ZKRParticleRendererFactory::getFactory(int type)
{
    return RendererFactoryMap::get(sRendererFactoryMap, type);
}

ZKRParticleRenderer* ZKRParticleRendererFactory::createFromType(int type, IZKUResourceManager const& resources)
{
    IZKRParticleRendererFactory const* const factory = getFactory(type);
    return factory != nullptr ? factory->create(resources) : nullptr;
}

ZKRParticleRenderer* ZKRParticleRendererFactory::readFromXML(ZKUXMLNode const* node,
                                                             IZKUResourceManager const& resources)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    int const type = RendererFactoryMap::readType(sRendererFactoryMap, node);
    ZKRParticleRenderer* const renderer = type != -1 ? createFromType(type, resources) : nullptr;
    if (renderer == nullptr)
    {
        static ZKStringToken const sType("type");
        static ZKStringToken const sName("name");
        std::string const text = std::string("Particle renderer: no renderer of type ") +
                                 node->getAttr(sType, "(none)") + " or name \"" + node->getAttr(sName, "") +
                                 "\" can draw; the simulator draws nothing.";
        ZKRParticleErrors::report(text.c_str());
        return nullptr;
    }
    renderer->setHandle(RendererFactoryMap::readHandle(node));
    renderer->readFromXML(node);
    return renderer;
}

ZKRParticleRenderer* ZKRParticleRendererFactory::clone(ZKRParticleRenderer const* source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    ZKRParticleRenderer* const made = createFromType(source->getType(), source->getResourceManager());
    if (made == nullptr)
    {
        return nullptr;
    }
    // Listing needs the source's members by address; it only reads through them here.
    auto* const from = const_cast<ZKRParticleRenderer*>(source);
    ZKRParticleRenderer::Parameters fromParameters;
    ZKRParticleRenderer::Parameters toParameters;
    from->getParameters(fromParameters);
    made->getParameters(toParameters);
    made->setHandle(source->getHandle());
    if (!ZKRParticleParameter::copy(toParameters, fromParameters))
    {
        delete made;
        return nullptr;
    }
    return made;
}
