#pragma once
#include "render/particle/IZKRParticleModifierFactory.h"
#include "render/particle/ZKRParticleFactoryMap.h"

class ZKUXMLNode;

// Modifiers by type number or by name: read from particle-system files and cloned. The particle
// manager owns the map and sets the factories up and down.
class ZKRParticleModifierFactory
{
public:
    using Map = ZKRParticleFactoryMap<IZKRParticleModifierFactory>::Map;

    static void setFactoryMap(Map* map);
    static void setupLowLevelFactoryMaps();
    static void teardownLowLevelFactoryMaps();
    static void addFactory(IZKRParticleModifierFactory const* factory);
    static IZKRParticleModifierFactory const* getFactory(int type);
    // Null for an unknown number or a kind that cannot be made.
    static ZKRParticleModifier* createFromType(int type);
    static ZKRParticleModifier* readFromXML(ZKUXMLNode const* node);
    // A new modifier of m's kind with its handle and parameter values; null when none can be made.
    static ZKRParticleModifier* clone(ZKRParticleModifier const* m);
};
