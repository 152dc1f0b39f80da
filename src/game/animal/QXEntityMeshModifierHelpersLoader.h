#pragma once
#include "entity/particle/ZKParticleSystemLoader.h"
#include "game/animal/IQXEntityMeshModifierHelpersLoader.h"

#include <vector>

class IZKPropertyMap;
class IZKRMeshTransformModifier;
class IZKUMessageHandler;
class IZKUTimekeeper;
class ZKEntityMeshTransformModifier;

// Turns the effects an entity's description lists under "EffectsOnMeshModification" into mesh
// transform modifiers that the entity mesh transform modifier owns and drives: a "Particle" effect
// plays its "ParticleSystem" at the entity (moved by its "OffsetTransform") as the mesh is
// deformed; a "SoundEffect" plays its "SoundName" on the entity's default emitter when the mesh is
// pushed harder than its "SoundMinimumForceToPlaySound", at most once per
// "SoundDelayBetweenSounds" (both 1.0 when absent). Other effect types, particle effects whose
// system does not load and sound effects without a name are skipped.
class QXEntityMeshModifierHelpersLoader : public ZKParticleSystemLoader, public IQXEntityMeshModifierHelpersLoader
{
public:
    QXEntityMeshModifierHelpersLoader(IZKUResourceManager const& resources, ZKEntityMeshTransformModifier& modifiers,
                                      IZKUMessageHandler& bus, IZKUTimekeeper const& timekeeper);

    void loadHelpersForEntity(IZKEntity& entity) override;
    void loadParticleSystemHelper(IZKPropertyMap const& description, IZKEntity const& entity);
    void loadSoundEffectHelper(IZKPropertyMap const& description, IZKEntity const& entity);

private:
    ZKEntityMeshTransformModifier& mModifiers;
    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTimekeeper;
    // The helpers made for the entity in hand; empty between calls.
    std::vector<IZKRMeshTransformModifier*> mHelpers;
};
