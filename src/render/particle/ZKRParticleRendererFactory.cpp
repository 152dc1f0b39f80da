/*
 * Turns a renderer's type number, or the XML element that names it, into a new renderer. The map
 * given to setFactoryMap answers the lookups, while a list here owns the low-level factories and
 * the map receives plain pointers to them. So the map has to be set before
 * setupLowLevelFactoryMaps runs, and lookups must end before teardownLowLevelFactoryMaps. Reading
 * and cloning both go through createFromType, then fill the new renderer from the element or from
 * the source's parameters.
 */
#include "render/particle/ZKRParticleRendererFactory.h"

#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleRendererBasic.h"
#include "render/particle/ZKRParticleRendererDecal.h"
#include "render/particle/ZKRParticleRendererOriented.h"
#include "render/particle/ZKRParticleRendererSegmented.h"
#include "render/particle/ZKRParticleRendererVelStretch.h"
#include "render/particle/ZKRParticleRendererVelocity.h"
#include "render/particle/ZKRParticleWaterSurfaceYEqual0.h"
#include "render/particle/ZKRWaterWakeParticleRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using RendererFactoryMap = ZKRParticleFactoryMap<IZKRParticleRendererFactory>;
// RendererFactory::create writes the same number out as a literal, so a change here has to be made
// there too if factories and renderers are to share a bucket.
constexpr eAllocBucket kAllocBucketRendererFactories = static_cast<eAllocBucket>(41);

RendererFactoryMap::Map* sRendererFactoryMap = nullptr;
std::vector<std::unique_ptr<IZKRParticleRendererFactory>> sRendererFactories;

// Gives each water-wake renderer the water set now, or a flat one at height 0 while none is.
class WaterWakeFactory final : public ZKRParticleRendererFactory::PureFactory<ZKRWaterWakeParticleRenderer>
{
public:
    WaterWakeFactory() : PureFactory("WaterWake") {}
    ZKRParticleRenderer* create(IZKUResourceManager const& resources) const override
    {
        return new (kAllocBucketRendererFactories)
            ZKRWaterWakeParticleRenderer(resources, mpWater != nullptr ? *mpWater : mDefaultWater);
    }
    void setWater(IZKRParticleWaterSurface const* water) { mpWater = water; }

private:
    IZKRParticleWaterSurface const* mpWater = nullptr;
    ZKRParticleWaterSurfaceYEqual0 const mDefaultWater{0.01f};
};
// Not an owner: it points at an object held by sRendererFactories, and null is what tells
// setWaterSurface that nothing is set up.
WaterWakeFactory* sWaterWakeFactory = nullptr;
} // namespace

void ZKRParticleRendererFactory::setFactoryMap(Map* map)
{
    sRendererFactoryMap = map;
}

// Run it once between teardowns. A second run would point sWaterWakeFactory at a new factory while
// the map kept the first, so water set later would not reach the renderers being made.
void ZKRParticleRendererFactory::setupLowLevelFactoryMaps()
{
    // This kind and the next can be looked up like the others, but their create answers null,
    // which readFromXML then reports.
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories) PureFactory<ZKRParticleRenderer>("Base"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        PureFactory<ZKRParticleRendererSegmented>("Segmented"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererVelStretch>("Velocity Stretch"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererVelocity>("Velocity Align"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererOriented>("Oriented"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererBasic>("Basic"));
    sRendererFactories.emplace_back(new (kAllocBucketRendererFactories)
                                        RendererFactory<ZKRParticleRendererDecal>("Decal"));
    sWaterWakeFactory = new (kAllocBucketRendererFactories) WaterWakeFactory;
    sRendererFactories.emplace_back(sWaterWakeFactory);
    for (auto const& factory : sRendererFactories)
    {
        addFactory(factory.get());
    }
}

void ZKRParticleRendererFactory::teardownLowLevelFactoryMaps()
{
    // Renderers made meanwhile keep the water they were given; the factory's own goes first.
    std::erase_if(sRendererFactories, [](auto const& factory) { return factory.get() == sWaterWakeFactory; });
    // Cleared along with the object it pointed to, so that setWaterSurface does nothing until the
    // next setup.
    sWaterWakeFactory = nullptr;
    sRendererFactories.clear();
    sRendererFactories.shrink_to_fit();
}

void ZKRParticleRendererFactory::addFactory(IZKRParticleRendererFactory const* factory)
{
    RendererFactoryMap::add(sRendererFactoryMap, factory);
}

void ZKRParticleRendererFactory::setWaterSurface(IZKRParticleWaterSurface const* water)
{
    if (sWaterWakeFactory != nullptr)
    {
        sWaterWakeFactory->setWater(water);
    }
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
    // A type of -1 means that the element matched no kind; it skips the lookup and ends in the
    // same report as a kind whose create gives null.
    ZKRParticleRenderer* const renderer = type != -1 ? createFromType(type, resources) : nullptr;
    if (renderer == nullptr)
    {
        // The tokens are built on the first failure and kept for later ones. The second argument
        // of getAttr stands in for a missing attribute, so an element without a type is reported
        // as "(none)".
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
    // Creating by the source's own type number makes both sides the same kind, so that their
    // parameter lists correspond in the copy below.
    ZKRParticleRenderer* const made = createFromType(source->getType(), source->getResourceManager());
    if (made == nullptr)
    {
        return nullptr;
    }
    // Listing needs the source's members by address; it only reads through them here.
    auto* const from = const_cast<ZKRParticleRenderer*>(source);
    ZKRParticleRenderer::Parameters fromParameters;
    ZKRParticleRenderer::Parameters toParameters;
    // Each list refers to the members of its own renderer, so copying list to list writes into the
    // new object; the destination is the first argument.
    from->getParameters(fromParameters);
    made->getParameters(toParameters);
    made->setHandle(source->getHandle());
    if (!ZKRParticleParameter::copy(toParameters, fromParameters))
    {
        // Nothing else holds the new renderer yet, so a failed copy has to free it here.
        delete made;
        return nullptr;
    }
    return made;
}
