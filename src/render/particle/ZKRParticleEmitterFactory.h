#pragma once
#include "render/particle/IZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleFactoryMap.h"

class IZKRParticleWaterSurface;
class ZKUXMLNode;

// Emitters by type number or by name: read from particle-system files and cloned. The particle
// manager owns the map and sets the factories up and down.
class ZKRParticleEmitterFactory
{
public:
    using Map = ZKRParticleFactoryMap<IZKRParticleEmitterFactory>::Map;

    static void setFactoryMap(Map* map);
    static void setupLowLevelFactoryMaps();
    static void teardownLowLevelFactoryMaps();
    static void addFactory(IZKRParticleEmitterFactory const* factory);
    // The water that water-wake emitters made from now on work on; null gives them a flat water at
    // height 0. Emitters keep the water they were made with.
    static void setWaterSurface(IZKRParticleWaterSurface const* water);
    static IZKRParticleEmitterFactory const* getFactory(int type);
    // Null for an unknown number or a kind that cannot be made.
    static ZKRParticleEmitter* createFromType(int type);
    static ZKRParticleEmitter* readFromXML(ZKUXMLNode const* node);
    // A new emitter of the source's kind with its handle, parameters and animations; null when
    // none can be made.
    static ZKRParticleEmitter* clone(ZKRParticleEmitter const* source);
};
