/*
 * Assembles an entity's variable table in two steps: it secures a map of the entity's own to take
 * the writes, then stacks the default maps beneath it. The order of the addArchetype calls is the
 * lookup order. Personality and setting layers may be absent without a word, while an absent
 * family or animal layer is reported, yet the table is still built.
 */
#include "ai/JVRVariableTableFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"
#include "property/value/ZKPropertyMapFactory.h"

ZKURefCountedPtr<IZKPropertyMap> JVRVariableTableFactory::create(ZKEntityHandle& entity)
{
    IZKEntity* const animal = entity.operator->();
    if (animal == nullptr)
    {
        mErrors.report("AI: no variable table for an entity that no longer exists");
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> own = animal->getPropertyMap(kEntityVariablesToken, nullptr);
    // Own variables the animal only sees through its description are every such animal's: they
    // become the first defaults under a map of its own.
    ZKURefCountedConstPtr<IZKPropertyMap> const shared =
        own ? nullptr
            : static_cast<IZKEntity const*>(animal)->getPropertyMapConst(kEntityVariablesToken, nullptr);
    // The new map is also set on the entity, so the table's writes land in the map the entity
    // itself holds.
    if (!own)
    {
        own = ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kControllers);
        animal->setProperty(kEntityVariablesToken, own, JVRAllocBuckets::kControllers);
    }
    ZKURefCountedPtr<ZKArchetypePropertyMap> const layers(
        new (JVRAllocBuckets::kControllers) ZKArchetypePropertyMap(ZKUResourceName(kResourceName), own));
    if (!layers)
    {
        mErrors.report("AI: no storage for a variable table");
        return nullptr;
    }
    // Null when the entity had a map of its own. It is passed on unchecked, as are the setting's
    // map and the personality entries, so addArchetype has to accept null.
    layers->addArchetype(shared);
    // Earlier layers win: a variable found in both "SettingVariables" and "FamilyVariables" is
    // read from the former, which is added first.
    addPersonalityLayer(*layers, *animal, kSettingPersonalityVariablesToken);
    layers->addArchetype(animal->getPropertyMapConst(kSettingVariablesToken, nullptr));
    addPersonalityLayer(*layers, *animal, kPersonalityVariablesToken);
    addRequiredLayer(*layers, *animal, kFamilyVariablesToken);
    addRequiredLayer(*layers, *animal, kAnimalVariablesToken);
    return ZKURefCountedPtr<IZKPropertyMap>(new (JVRAllocBuckets::kControllers)
                                                JVRVariableTable(layers.get()));
}

void JVRVariableTableFactory::addPersonalityLayer(ZKArchetypePropertyMap& layers, IZKEntity const& entity,
                                                  ZKPropertyKey const& key)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const byPersonality = entity.getPropertyMapConst(key, nullptr);
    if (!byPersonality)
    {
        return;
    }
    // An entity without a "Personality" is looked up under the constant fallback key, so the map
    // can hold an entry for that case.
    ZKPropertyKey const& personality =
        entity.getPropertyKey(kPersonalityToken, ZKPropertyConstant::kZeroPropertyKey);
    layers.addArchetype(byPersonality->getPropertyMapConst(personality, nullptr));
}

void JVRVariableTableFactory::addRequiredLayer(ZKArchetypePropertyMap& layers, IZKEntity const& entity,
                                               ZKPropertyKey const& key) const
{
    // Not const, so that the reference can be moved into the layers at the end.
    ZKURefCountedConstPtr<IZKPropertyMap> layer = entity.getPropertyMapConst(key, nullptr);
    if (!layer)
    {
        ZKString text;
        text.printf("AI %s: no \"%s\" map for its variable table", entity.getName().getStr().c_str(),
                    key.getToken().getStr().c_str());
        // Only this layer is lost; the others still answer.
        mErrors.report(text.c_str());
        return;
    }
    layers.addArchetype(std::move(layer));
}
