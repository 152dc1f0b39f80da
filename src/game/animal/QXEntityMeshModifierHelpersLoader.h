#pragma once
#include "entity/particle/ZKParticleSystemLoader.h"
#include "game/animal/IQXEntityMeshModifierHelpersLoader.h"

#include <vector>

class IZKPropertyMap;
class IZKRMeshTransformModifier;
class IZKUMessageHandler;
class ZKEntityMeshTransformModifier;

// Turns the effects an entity's description lists under "EffectsOnMeshModification" into mesh
// transform modifiers that the entity mesh transform modifier owns and drives: a "Particle" effect
// plays its "ParticleSystem" at the entity (moved by its "OffsetTransform") as the mesh is
// deformed. Other effect types, and particle effects whose system does not load, are skipped.
class QXEntityMeshModifierHelpersLoader : public ZKParticleSystemLoader, public IQXEntityMeshModifierHelpersLoader
{
public:
    QXEntityMeshModifierHelpersLoader(IZKUResourceManager const& resources, ZKEntityMeshTransformModifier& modifiers,
                                      IZKUMessageHandler& bus);

    void loadHelpersForEntity(IZKEntity& entity) override;
    void loadParticleSystemHelper(IZKPropertyMap const& description, IZKEntity const& entity);

private:
    ZKEntityMeshTransformModifier& mModifiers;
    IZKUMessageHandler& mBus;
    // The helpers made for the entity in hand; empty between calls.
    std::vector<IZKRMeshTransformModifier*> mHelpers;
};
