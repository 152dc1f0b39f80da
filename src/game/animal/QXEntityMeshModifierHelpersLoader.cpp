#include "game/animal/QXEntityMeshModifierHelpersLoader.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKOnMeshTransformParticleEffect.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"

QXEntityMeshModifierHelpersLoader::QXEntityMeshModifierHelpersLoader(IZKUResourceManager const& resources,
                                                                     ZKEntityMeshTransformModifier& modifiers,
                                                                     IZKUMessageHandler& bus)
    : ZKParticleSystemLoader(resources), mModifiers(modifiers), mBus(bus)
{
}

void QXEntityMeshModifierHelpersLoader::loadHelpersForEntity(IZKEntity& entity)
{
    static ZKIdentifier const sParticle{ZKStringToken("Particle")};
    IZKPropertyMap::PropertyValueList effects;
    entity.getProperties(kEffectsOnMeshModificationToken, effects);
    for (ZKPropertyValue const* value : effects)
    {
        auto const* const list = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        for (unsigned long i = 0; list != nullptr && *list && i < (*list)->size(); ++i)
        {
            ZKPropertyValue const* const element = (**list)[i];
            auto const* const description =
                element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            if (description != nullptr && *description &&
                (*description)->getPropertyConst<ZKIdentifier>(kMeshModificationEffectTypeToken,
                                                               ZKIdentifier::sInvalidIdentifier) == sParticle)
            {
                loadParticleSystemHelper(**description, entity);
            }
        }
    }
    if (!mHelpers.empty())
    {
        mModifiers.addOwnedTransformModifiers(entity, mHelpers);
    }
    mHelpers.clear();
}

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
        at = *offset * at;
    }
    system->setTransform(at);
    mHelpers.push_back(new (kAllocBucketGeneral) ZKOnMeshTransformParticleEffect(mBus, wrapped));
}
