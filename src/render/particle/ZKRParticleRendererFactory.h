#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/IZKRParticleRendererFactory.h"
#include "render/particle/ZKRParticleFactoryMap.h"

class IZKRParticleWaterSurface;
class IZKUResourceManager;
class ZKUXMLNode;

// Renderers by type number or by name: read from particle-system files and cloned. The particle
// manager owns the map and sets the factories up and down.
class ZKRParticleRendererFactory
{
public:
    using Map = ZKRParticleFactoryMap<IZKRParticleRendererFactory>::Map;

    // Names a kind that cannot be made.
    template <class Kind> class PureFactory : public IZKRParticleRendererFactory
    {
    public:
        explicit PureFactory(char const* name) : mName(name) {}
        char const* getName() const override { return mName; }
        ZKRParticleRenderer* create(IZKUResourceManager const&) const override { return nullptr; }
        int getType() const override { return Kind::getStaticType(); }

    private:
        char const* mName;
    };
    // Makes renderers of its kind in the particles' bucket.
    template <class Kind> class RendererFactory final : public PureFactory<Kind>
    {
    public:
        using PureFactory<Kind>::PureFactory;
        ZKRParticleRenderer* create(IZKUResourceManager const& resources) const override
        {
            return new (static_cast<eAllocBucket>(41)) Kind(resources);
        }
    };

    static void setFactoryMap(Map* map);
    static void setupLowLevelFactoryMaps();
    static void teardownLowLevelFactoryMaps();
    // A number already present keeps its first factory.
    static void addFactory(IZKRParticleRendererFactory const* factory);
    static IZKRParticleRendererFactory const* getFactory(int type);
    // The water that water-wake renderers made from now on lie on; null gives them a flat water at
    // height 0. Ignored while the factories are not set up.
    static void setWaterSurface(IZKRParticleWaterSurface const* water);
    // Null for an unknown number or a kind that cannot be made.
    static ZKRParticleRenderer* createFromType(int type, IZKUResourceManager const& resources);
    // Null, with a report naming the kind, when the element names no kind that draws.
    static ZKRParticleRenderer* readFromXML(ZKUXMLNode const* node, IZKUResourceManager const& resources);
    // A new renderer of the source's kind with its handle and parameters; null when none can be made.
    static ZKRParticleRenderer* clone(ZKRParticleRenderer const* source);
};
