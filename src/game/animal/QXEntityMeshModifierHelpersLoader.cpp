/*
 * Builds the sound and particle modifiers that react when an entity's mesh is deformed.
 * loadHelpersForEntity walks the effect descriptions and passes each to the method for its type,
 * which appends a modifier to the shared mHelpers list. At the end the whole list goes to the
 * entity mesh transform modifier in one call, and the list is emptied for the next entity.
 */
#include "game/animal/QXEntityMeshModifierHelpersLoader.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKOnMeshTransformParticleEffect.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKOnMeshTransformSoundEffect.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"

QXEntityMeshModifierHelpersLoader::QXEntityMeshModifierHelpersLoader(IZKUResourceManager const& resources,
                                                                     ZKEntityMeshTransformModifier& modifiers,
                                                                     IZKUMessageHandler& bus,
                                                                     IZKUTimekeeper const& timekeeper)
    : ZKParticleSystemLoader(resources), mModifiers(modifiers), mBus(bus), mTimekeeper(timekeeper)
{
}

// Walks two levels: the entity may yield several values for the key, and each of them is expected
// to hold a vector of property maps. Values or elements of another type are passed over without
// ending the walk.
void QXEntityMeshModifierHelpersLoader::loadHelpersForEntity(IZKEntity& entity)
{
    static ZKIdentifier const sParticle{ZKStringToken("Particle")};
    static ZKIdentifier const sSoundEffect{ZKStringToken("SoundEffect")};
    IZKPropertyMap::PropertyValueList effects;
    entity.getProperties(kEffectsOnMeshModificationToken, effects);
    for (ZKPropertyValue const* value : effects)
    {
        auto const* const list = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        // The list and the vector it points to are tested in the loop condition, so a value that
        // is no vector, or a null one, gives zero rounds.
        for (unsigned long i = 0; list != nullptr && *list && i < (*list)->size(); ++i)
        {
            ZKPropertyValue const* const element = (**list)[i];
            auto const* const description =
                element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            if (description == nullptr || !*description)
            {
                continue;
            }
            // A description without a type gets the invalid identifier, which is meant to match
            // neither type below, and so makes no helper.
            ZKIdentifier const& type = (*description)->getPropertyConst<ZKIdentifier>(
                kMeshModificationEffectTypeToken, ZKIdentifier::sInvalidIdentifier);
            if (type == sParticle)
            {
                loadParticleSystemHelper(**description, entity);
            }
            else if (type == sSoundEffect)
            {
                loadSoundEffectHelper(**description, entity);
            }
        }
    }
    if (!mHelpers.empty())
    {
        // Ownership of the helpers passes to the modifier here, which is why nothing in this class
        // deletes them.
        mModifiers.addOwnedTransformModifiers(entity, mHelpers);
    }
    // Only the raw pointers are dropped. Were they kept, the next entity would be handed the
    // helpers of this one as well.
    mHelpers.clear();
}

// Adds to mHelpers without attaching anything; the helper gets its owner only when
// loadHelpersForEntity hands the list over.
void QXEntityMeshModifierHelpersLoader::loadParticleSystemHelper(IZKPropertyMap const& description,
                                                                 IZKEntity const& entity)
{
    auto const* const name = description.getCheckedPointer<ZKUResourceName>(kParticleSystemToken);
    ZKURefCountedPtr<ZKRParticleSystem> const system = name != nullptr ? createParticleSystem(*name) : nullptr;
    if (!system)
    {
        return;
    }
    auto* const wrapped = new (kAllocBucketGeneral) ZKParameterizableParticleSystem(system);
    ZKUTransform at = entity.getWorldTransform();
    if (auto const* const offset = description.getCheckedPointer<ZKUTransform>(kOffsetTransformToken))
    {
        // The product depends on its order: the offset stands on the left of the entity's world
        // transform. It is worked out once, at loading, from where the entity is then.
        at = *offset * at;
    }
    system->setTransform(at);
    mHelpers.push_back(new (kAllocBucketGeneral) ZKOnMeshTransformParticleEffect(mBus, wrapped));
}

void QXEntityMeshModifierHelpersLoader::loadSoundEffectHelper(IZKPropertyMap const& description,
                                                              IZKEntity const& entity)
{
    ZKStringToken const& sound = description.getStringToken(kSoundNameToken, ZKStringToken::sEmptyString);
    if (sound.empty())
    {
        return;
    }
    float const once = 1.0f;
    // An entity without a GUID passes 0 on to the effect.
    mHelpers.push_back(new (kAllocBucketGeneral) ZKOnMeshTransformSoundEffect(
        mBus, mTimekeeper, sound, entity.getUnsignedInt(kGUIDToken, 0u),
        description.getFloat(kSoundDelayBetweenSoundsToken, once),
        description.getFloat(kSoundMinimumForceToPlaySoundToken, once)));
}
