/*
 * Builds the property maps that animals are made from by filling family data in beneath whatever a
 * map already holds. A new animal gets both family maps copied into a fresh map. An existing
 * animal's map is filled in place and then wrapped in an archetype map that reads the appearance
 * from the shared cached one. Both paths end by setting kDoNotDupeEntityInstanceToken, which makes
 * addAppearanceData hand such a map back as it is.
 */
#include "game/animal/QXAnimalInstanceGenerator.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

// A null source leaves the destination as it was, so callers can pass a family lookup straight in.
// The copier comes from the factory and must go back to it after the visit.
void QXAnimalInstanceGenerator::copyUnder(IZKPropertyMap& destination, IZKPropertyMap const* source) const
{
    if (source == nullptr)
    {
        return;
    }
    IZKPropertyCopierVisitor* const copier = mCopiers.createPropertyCopierDeepNoOverwrite(destination, false);
    if (copier != nullptr)
    {
        source->acceptPropertyVisitor(*copier);
        mCopiers.destroyPropertyCopier(*copier);
    }
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalInstanceGenerator::createInstanceDataForNewAnimal(ZKStringToken const& family)
{
    ZKURefCountedPtr<IZKPropertyMap> const instance(mMaps.createPropertyMap(kAllocBucketGeneral));
    if (!instance)
    {
        return nullptr;
    }
    // The order decides which value wins: the copier never overwrites, so a key found in both
    // family maps keeps the value copied first.
    copyUnder(*instance, mGameData.getInstanceDataForAnimalByFamilyName(family).get());
    copyUnder(*instance, mGameData.getAppearanceDataByFamilyName(family).get());
    // Set after the copies so that it is true whatever the family maps held under this key.
    instance->setProperty(kDoNotDupeEntityInstanceToken, true, kAllocBucketLoading);
    return instance;
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalInstanceGenerator::addAppearanceData(ZKStringToken const& family,
                                                                              IZKPropertyMap& instanceData)
{
    if (instanceData.getBool(kDoNotDupeEntityInstanceToken, false))
    {
        return &instanceData;
    }
    // Tested before anything is written, so an unknown family leaves instanceData untouched.
    if (!mGameData.hasManifest(family))
    {
        return nullptr;
    }
    copyUnder(instanceData, mGameData.getInstanceDataForAnimalByFamilyName(family).get());
    ZKURefCountedPtr<ZKArchetypePropertyMap> const layered(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"Animal Entity"), &instanceData));
    // The flags below are still unset at this point, so a later call with the same map can try
    // again.
    if (!layered)
    {
        return nullptr;
    }
    // Shared, not copied: the animal reads the one cached appearance map beneath its own values.
    layered->addArchetype(mGameData.getAppearanceDataByFamilyName(family));
    instanceData.setProperty(kDoBakeMorphedVerticesToken, true, kAllocBucketLoading);
    instanceData.setProperty(kDoNotDupeEntityInstanceToken, true, kAllocBucketLoading);
    return ZKURefCountedPtr<IZKPropertyMap>(layered.get());
}
