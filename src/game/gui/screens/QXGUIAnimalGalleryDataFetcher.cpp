/*
 * Collects animals in two steps. First it goes through the player's setting instances and keeps,
 * place by place, the entities that pass the family and baby tests; then it merges those lists and
 * hands them to the gallery filter for the requested type. The public override runs both steps for
 * an exhibit, resolving its instance to a setting description first. Both steps append to their
 * output, so a caller that wants a fresh result has to start with an empty one.
 */
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"

#include "ai/JVRPropKeys.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXNamedMapLoader.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketLists = static_cast<eAllocBucket>(64);

// Tested before a place's entities are fetched, so an excluded place costs no lookup.
bool isListedPlace(ZKStringToken const& id)
{
    return id != QXInstanceDataManager::getAnimalViewingPenInstanceID() &&
           id != QXInstanceDataManager::getAchievementBrowserInstanceID();
}

// Sorted and without duplicates, as the binary search in keepsEntity needs: families B, A, B
// become A, B. A missing vector gives an empty set, which keepsEntity reads as "any family".
std::vector<ZKStringToken> familySet(IZKPropertyVector const* families)
{
    std::vector<ZKStringToken> set;
    for (unsigned long index = 0; families != nullptr && index < families->size(); ++index)
    {
        PropertyTypeValuePair const& element = *families->getTypeValuePair(index);
        // Elements without a value or of another type are skipped.
        if (auto const* const token = element.value ? element.value->tryGet<ZKStringToken>() : nullptr)
        {
            set.push_back(*token);
        }
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// An entity without the active flag counts as active. The family property is required even when
// every family is wanted, since it is what tells an animal from the other entities of a place.
bool keepsEntity(IZKPropertyMap const& entity, std::vector<ZKStringToken> const& families, bool babiesOnly)
{
    if (!entity.getBool(kAlwaysActiveToken, true) || entity[kAnimalFamilyToken].getBaseValue() == nullptr)
    {
        return false;
    }
    if (babiesOnly && !QXGUIAnimalGalleryDataFetcher::isBaby(entity))
    {
        return false;
    }
    // The search relies on the same ordering that familySet sorted by.
    return families.empty() ||
           std::binary_search(families.begin(), families.end(),
                              entity.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString));
}
} // namespace

QXGUIAnimalGalleryDataFetcher::QXGUIAnimalGalleryDataFetcher(IZKInstanceDataManager& instances,
                                                             QXAnimalGalleryFilterFactory& filters,
                                                             IZKUResourceManager& resources)
    : mInstances(instances), mFilters(filters), mResources(resources)
{
}

void QXGUIAnimalGalleryDataFetcher::getFilteredGalleryList(ZKStringToken const& family,
                                                           ZKURefCountedConstPtr<IZKPropertyMap> exhibit,
                                                           GalleryList& out) const
{
    ZKURefCountedConstPtr<IZKPropertyVector> families;
    bool babiesOnly = false;
    // An exhibit description takes precedence: once it is given, the family argument is ignored.
    // Babies are demanded only by an exhibit that prohibits adults.
    if (exhibit)
    {
        babiesOnly = exhibit->getBool(kAdultsProhibitedFromExhibitToken, false);
        families = exhibit->getPropertyVector(kFamiliesForExhibitToken, nullptr);
    }
    else if (!family.empty())
    {
        // A single family is wrapped in a vector of one, so filterAnimalList handles it in the
        // same way as an exhibit's list.
        ZKURefCountedPtr<IZKPropertyVector> const one(new (kAllocBucketLists) ZKPropertyVector);
        ZKPropertyValue* const value =
            one ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLists, family) : nullptr;
        if (value != nullptr)
        {
            one->addProperty(kPropertyType_stringtoken, value);
        }
        families = one;
    }
    std::vector<ZKStringToken> ids;
    mInstances.getListOfSettingInstancesIDs(ids);
    for (ZKStringToken const& id : ids)
    {
        ZKURefCountedPtr<IZKPropertyVector> const entities =
            isListedPlace(id) ? mInstances.getEntitiesForSettingInstance(id) : nullptr;
        ZKURefCountedPtr<IZKPropertyVector> const animals =
            entities ? filterAnimalList(entities, families, babiesOnly) : nullptr;
        // A place where nothing passed gets no entry, so the lists appended here hold at least one
        // animal each.
        if (animals && animals->size() > 0)
        {
            out.emplace_back(animals, id);
        }
    }
}

void QXGUIAnimalGalleryDataFetcher::makeSingleGalleryListAndApplyPlayerFilter(GalleryList const& lists,
                                                                              eAnimalGalleryFilterTypes const& type,
                                                                              Animals& out) const
{
    for (auto const& [animals, place] : lists)
    {
        for (unsigned long index = 0; animals && index < animals->size(); ++index)
        {
            out.push_back(ZKAPropertyMapList::elementMap(*animals->getTypeValuePair(index)));
        }
    }
    // The filter is looked up after the merge; for an unknown type the merged animals are thrown
    // away again.
    QXAnimalGalleryFilterFactory::Producer* const filter = mFilters.getGalleryFilterOperator(type);
    if (filter == nullptr)
    {
        out.clear();
        return;
    }
    // The filter works on bare pointers that hold no reference. Null maps are dropped here, so it
    // does not meet one.
    QXAnimalGalleryFilterFactory::Producer::Items items;
    items.reserve(out.size());
    for (ZKURefCountedPtr<IZKPropertyMap> const& animal : out)
    {
        if (animal)
        {
            items.push_back(animal.get());
        }
    }
    // The filter changes items in place, and the order and selection it leaves become the result.
    filter->produce(items);
    // The lists still hold every map while out is rebuilt.
    out.assign(items.begin(), items.end());
}

ZKURefCountedPtr<IZKPropertyVector>
QXGUIAnimalGalleryDataFetcher::filterAnimalList(ZKURefCountedConstPtr<IZKPropertyVector> entities,
                                                ZKURefCountedConstPtr<IZKPropertyVector> families, bool babiesOnly)
{
    ZKURefCountedPtr<IZKPropertyVector> const animals(new (kAllocBucketLists) ZKPropertyVector);
    // Built once ahead of the loop, so each entity costs one binary search and not a walk through
    // the family list.
    std::vector<ZKStringToken> const set = familySet(families.get());
    for (unsigned long index = 0; animals && entities && index < entities->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entity =
            ZKAPropertyMapList::elementMap(*entities->getTypeValuePair(index));
        // An element that yields no map is passed over in the same way as an entity that fails the
        // tests.
        if (!entity || !keepsEntity(*entity, set, babiesOnly))
        {
            continue;
        }
        if (ZKPropertyValue* const value =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLists, entity))
        {
            animals->addProperty(kPropertyType_propertymap, value);
        }
    }
    // When nothing matches, the vector is empty and not null, which is why the caller also checks
    // its size.
    return animals;
}

bool QXGUIAnimalGalleryDataFetcher::isBaby(IZKPropertyMap const& animal)
{
    if (animal.getBool(kIsBabyAnimalToken, false))
    {
        return true;
    }
    // The flag alone does not decide: an animal with the flag false or absent still counts as a
    // baby if its personality is the brave one. Without a personality the null key is compared,
    // and the answer is false.
    return animal.getPropertyKey(kPersonalityToken, ZKPropertyKey::getNullPropertyKey()) == kPersonalityBraveToken;
}

void QXGUIAnimalGalleryDataFetcher::getFilteredGalleryList(ZKStringToken const& exhibit, ZKStringToken const& family,
                                                           eAnimalGalleryFilterTypes filter, Animals& out)
{
    // With an empty exhibit ID, or one without instance data, the description stays null and the
    // family decides instead.
    ZKURefCountedConstPtr<IZKPropertyMap> const instance =
        exhibit.empty() ? nullptr : mInstances.getSettingInstanceData(ZKIdentifier(exhibit));
    ZKURefCountedConstPtr<IZKPropertyMap> const description =
        instance ? QXNamedMapLoader::load(mResources, (*instance)[kSettingToken]) : nullptr;
    GalleryList lists;
    getFilteredGalleryList(family, description, lists);
    // The merge appends and filters everything in out, so old entries have to go first or they
    // would be filtered into the new result.
    out.clear();
    makeSingleGalleryListAndApplyPlayerFilter(lists, filter, out);
}
