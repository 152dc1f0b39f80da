/*
 * Fills the gallery with star animals for a new game, strips them before a save and restores their
 * full data when a setting needs it. It keeps no animal data of its own: changes go to the
 * instance data manager passed to each call. Stripping and restoring both work by applying an
 * operator to stored entity instances, either throughout or under one instance ID. Stripping
 * changes the live instances, so they stay reduced until addNonSavedInstancesData runs for a
 * setting whose flags cover them.
 */
#include "game/setting/QXStarAnimalInstanceDataManager.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/IQXFullyLoadStarAnimalFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXPrepareStarAnimalForSave.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKUResourceManager.h"

#include <vector>

QXStarAnimalInstanceDataManager::QXStarAnimalInstanceDataManager(IZKUResourceManager& resources,
                                                                 ZKPropertyKeyToTypeMap const& keyTypes,
                                                                 IQXFullyLoadStarAnimalFactory& fullLoads,
                                                                 IZKErrorHandler& errors, ISALReportWriter& report)
    : mResources(resources), mKeyTypes(keyTypes), mFullLoads(fullLoads), mErrors(errors), mReport(report)
{
}

void QXStarAnimalInstanceDataManager::loadDefaultStarAnimals(ZKStringToken const& galleryID,
                                                             QXInstanceDataManager& instances)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const catalog = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(kCatalogName), true, IZKPropertyMap::getStaticResourceType());
    if (!catalog)
    {
        mErrors.report("Star animals: the catalog does not load; the new game has no star animals.");
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const entries = catalog->getPropertyVector(kEntityResourceListToken, nullptr);
    unsigned long placed = 0;
    ZKString families;
    // A catalog without an entity list skips the loop, and the line below then reports 0 placed.
    for (unsigned long index = 0; entries && index < entries->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(*entries->getTypeValuePair(index));
        ZKURefCountedPtr<IZKPropertyMap> const copy(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        if (!entry || !copy)
        {
            mErrors.report("Star animals: a catalog entry that is no property map is skipped.");
            continue;
        }
        // The instance gets a deep copy because stored instances are changed later by operators;
        // sharing the entry would tie those changes to the loaded catalog's own maps.
        ZKPropertyCopierVisitorDeep copier(*copy, mKeyTypes);
        entry->acceptPropertyVisitor(copier);
        // Only a copy the manager accepts is counted and named. Two accepted animals of families A
        // and B give "2 placed" and "[A, B]"; a refused one appears in neither.
        if (instances.addEntityInstance(galleryID, copy, false))
        {
            ++placed;
            families.append(families.empty() ? "" : ", ");
            families.append(copy->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString).getStr());
        }
    }
    ZKString line;
    line.printf("Star animals: %lu placed in %s [%s]", placed, galleryID.getStr().c_str(), families.c_str());
    mReport.addReportLine(line.c_str());
}

void QXStarAnimalInstanceDataManager::addNonSavedInstancesData(IZKPropertyMap const& settingMap,
                                                               QXInstanceDataManager& instances)
{
    ZKStringToken const& family =
        settingMap.getStringToken(kFullyLoadInstanceDataForFamilyToken, ZKStringToken::sEmptyString);
    // The flags are tried in order and exclude each other. Once one applies, the later ones are
    // not consulted, even if the factory returns no operator and nothing is restored.
    if (settingMap.getBool(kFullyLoadInstanceDataForExhibitToken, false))
    {
        if (ZKURefCountedPtr<IZKPropertyMapOperator> const load = mFullLoads.create(ZKStringToken()))
        {
            instances.operateOnEntityInstances(
                settingMap.getStringToken(kInstanceNameToken, ZKStringToken::sEmptyString), *load);
        }
    }
    else if (!family.empty())
    {
        if (ZKURefCountedPtr<IZKPropertyMapOperator> const load = mFullLoads.create(family))
        {
            // No instance ID is given here: the family passed to the factory does the narrowing,
            // so the gallery repository is visited too.
            instances.operateOnEntityInstances(*load);
        }
    }
    else if (settingMap.getBool(kFullyLoadNonGalleryInstanceDataToken, false))
    {
        ZKURefCountedPtr<IZKPropertyMapOperator> const load = mFullLoads.create(ZKStringToken());
        // The IDs are collected first, so the loop does not walk the manager's own storage while
        // operators change the instances. One operator serves them all, and if the factory gave
        // none the loop does nothing.
        std::vector<ZKStringToken> ids;
        instances.getListOfSettingInstancesIDs(ids);
        for (ZKStringToken const& id : ids)
        {
            if (load && !(id == QXInstanceDataManager::getGalleryRepositoryInstanceID()))
            {
                instances.operateOnEntityInstances(id, *load);
            }
        }
    }
}

void QXStarAnimalInstanceDataManager::prepareStarAnimalsForSave(QXInstanceDataManager& instances)
{
    ZKURefCountedPtr<IZKPropertyMapOperator> const strip(
        new (kAllocBucketGeneral) QXPrepareStarAnimalForSave(mResources, instances, mErrors));
    // Applied without an instance ID, so the gallery repository is stripped as well, unlike in the
    // last restore case above.
    instances.operateOnEntityInstances(*strip);
}
