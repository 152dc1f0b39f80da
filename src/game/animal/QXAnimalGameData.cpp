/*
 * Joins animal family manifests, read once at start-up, with one mutable state record per family,
 * and answers look-ups by family name from both. initialize fills and sorts mManifests, and later
 * manifest look-ups are binary searches that depend on that order. They lead from the name to the
 * manifest, then to a key in its family or instance data, and sometimes on to a further map loaded
 * on demand. Saving writes the records and the unmatched saved entries as one list; loading resets
 * the records first. Templates are built for one family at a time.
 */
#include "game/animal/QXAnimalGameData.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/animal/IZKNamer.h"
#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyMap.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKATokenConstants.h"
#include "ui/ZKUILocIDBuilder.h"

#include <algorithm>
#include <cstring>

namespace
{
// The saved family maps are made on the frame heap, as every saved record is.
constexpr eAllocBucket kAnimalGameDataSaveBucket = kAllocBucketFrame;

// "Config/Animal/Bear_AnimalFamilyManifest.pmp" names the family "Bear".
void animalGameDataAppendFamilyOfManifest(ZKUnicodeString const& manifest, ZKString& out)
{
    ZKString name;
    name.convert(manifest.c_str());
    char const* text = name.c_str();
    char const* const slash = std::strrchr(text, '/');
    text = slash != nullptr ? slash + 1 : text;
    char const* const suffix = std::strstr(text, "_AnimalFamilyManifest");
    unsigned long const length = suffix != nullptr ? static_cast<unsigned long>(suffix - text) : std::strlen(text);
    if (!out.empty())
    {
        out.append(", ");
    }
    out.append(text, length);
}
} // namespace

// The resource manager, namer, token constants and error handler are kept by reference and must
// outlive this object. The two factories come later through their setters; until then getFamily
// can make no record and loadTemplateData holds no templates.
QXAnimalGameData::QXAnimalGameData(IZKUResourceManager const& resources, IZKNamer& namer,
                                   ZKPropertyKeyToTypeMap const& keyTypes, ZKATokenConstants const& tokenConstants,
                                   IZKErrorHandler& errors)
    : mResources(resources), mNamer(namer), mCopiers(keyTypes), mTokenConstants(tokenConstants), mErrors(errors)
{
}

QXAnimalGameData::~QXAnimalGameData()
{
    // Templates are given back through mpTemplateFactory, so a factory that is still set must be
    // alive when this destructor runs.
    destroyAnimalTemplates();
    for (IQXAnimalFamily* family : mFamilies)
    {
        delete family;
    }
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::loadMap(ZKUResourceName const& name) const
{
    return mResources.loadTypedConst<IZKPropertyMap>(name, true, IZKPropertyMap::getStaticResourceType());
}

void QXAnimalGameData::initialize(ManifestNames const& manifestNames)
{
    mManifests.reserve(manifestNames.size());
    mManifestNameCount = manifestNames.size();
    // A manifest that is missing or damaged is absent, and named with its fault in one report.
    ZKString skipped;
    for (ZKUnicodeString const& name : manifestNames)
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const manifestMap = loadMap(ZKUResourceName(name.c_str()));
        QXAnimalFamilyManifest manifest;
        ZKString problem;
        if (!manifestMap || !readManifest(*manifestMap, manifest, problem))
        {
            // The name goes into two lists: mAbsent keeps bare names for describe, while skipped
            // gains the fault behind each name for the one report, as in "Bear (does not load),
            // Fox (no data name)".
            animalGameDataAppendFamilyOfManifest(name, mAbsent);
            animalGameDataAppendFamilyOfManifest(name, skipped);
            skipped.append(manifestMap ? problem.c_str() : " (does not load)");
            continue;
        }
        addManifest(manifest);
        // Makes the state record while mManifests is still unsorted, which works because getFamily
        // searches only mFamilies. The copy puts the record in its initial state also when a
        // second manifest names a family that already has one.
        if (IQXAnimalFamily* const family = getFamily(manifest.family.getToken()))
        {
            family->copy(QXBasicAnimalFamily(manifest.family.getToken()));
        }
    }
    // getManifest searches with lower_bound, so no look-up by manifest may run before this sort.
    // Only the family is compared, which is enough because addManifest keeps families unique.
    std::sort(mManifests.begin(), mManifests.end(),
              [](ManifestEntry const& a, ManifestEntry const& b) { return a.first < b.first; });
    if (!skipped.empty())
    {
        ZKString report;
        report.printf("Animal families: manifests skipped: %s.", skipped.c_str());
        mErrors.report(report.c_str());
    }
}

bool QXAnimalGameData::readManifest(IZKPropertyMap const& manifest, QXAnimalFamilyManifest& out,
                                    ZKString& problem) const
{
    ZKUResourceName const* const dataName = manifest.getPropertyPointerConst<ZKUResourceName>(kAnimalFamilyDataToken);
    ZKUResourceName const* const instanceName =
        manifest.getPropertyPointerConst<ZKUResourceName>(kAnimalFamilyInstanceDataToken);
    if (dataName == nullptr || instanceName == nullptr)
    {
        problem.set(" (no data name)");
        return false;
    }
    out.familyData = loadMap(*dataName);
    // The family's name is an identifier, or the plain token the keys file declares for it.
    ZKIdentifier const* const id =
        out.familyData ? out.familyData->getPropertyPointerConst<ZKIdentifier>(kAnimalFamilyToken) : nullptr;
    ZKStringToken const* const token =
        out.familyData ? out.familyData->getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken) : nullptr;
    out.family = id != nullptr ? *id : token != nullptr ? ZKIdentifier(*token) : ZKIdentifier();
    if (!out.family.isValid())
    {
        problem.set(out.familyData ? " (no \"AnimalFamily\")" : " (family data does not load)");
        return false;
    }
    // A map that fails to load leaves instanceData null without rejecting the manifest: the family
    // keeps its texts and cost, and look-ups through its instance data give null.
    out.instanceData = loadMap(*instanceName);
    return true;
}

// Searches linearly because the entries stand in the order they were read until initialize sorts
// them. Replacing in place keeps one entry per family, which the binary search in getManifest
// relies on for a definite answer.
void QXAnimalGameData::addManifest(QXAnimalFamilyManifest const& manifest)
{
    // A later manifest of the same family replaces the earlier one.
    for (ManifestEntry& entry : mManifests)
    {
        if (entry.first == manifest.family)
        {
            entry.second = manifest;
            return;
        }
    }
    mManifests.emplace_back(manifest.family, manifest);
}

ZKString QXAnimalGameData::describe() const
{
    ZKString loaded;
    unsigned long templates = 0;
    for (IQXAnimalFamily const* family : mFamilies)
    {
        // getFamily makes a record for any non-empty name it is asked for, so mFamilies can hold
        // families without a manifest; those are not listed as loaded.
        if (!hasManifest(family->getFamilyName()))
        {
            continue;
        }
        loaded.append(loaded.empty() ? "" : ", ");
        loaded.append(family->getFamilyName().getStr());
        templates += countTemplateCards(family->getFamilyName());
    }
    ZKString line;
    // The first number counts distinct families and the second the names passed to initialize, so
    // three names of which two give the same family print "2 of 3" with nothing absent.
    line.printf("Animal families: %lu of %lu manifests loaded [%s]; absent [%s]; templates %lu",
                static_cast<unsigned long>(mManifests.size()), mManifestNameCount, loaded.c_str(), mAbsent.c_str(),
                templates);
    return line;
}

unsigned long QXAnimalGameData::countTemplateCards(ZKStringToken const& name) const
{
    // Read past the cache: counting keeps no family's card list held.
    ZKURefCountedConstPtr<IZKPropertyMap> const instanceData = getInstanceDataForAnimalByFamilyName(name);
    ZKUResourceName const* const resource =
        instanceData ? instanceData->getPropertyPointerConst<ZKUResourceName>(kGalleryInstanceTemplateDataToken)
                     : nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> const list =
        resource != nullptr
            ? mResources.loadTypedConst<IZKPropertyMap>(*resource, false, IZKPropertyMap::getStaticResourceType())
            : nullptr;
    ZKURefCountedPtr<IZKPropertyVector> const cards =
        list ? list->getPropertyVector(kAnimalInstanceTemplateListToken, nullptr) : nullptr;
    return cards ? cards->size() : 0;
}

// Finds the record by name or makes one, whether or not the family has a manifest, so a look-up
// can add to mFamilies. Null comes back for an empty name, a factory not yet set or a creation
// that failed; the records are deleted in the destructor.
IQXAnimalFamily* QXAnimalGameData::getFamily(ZKStringToken const& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    for (IQXAnimalFamily* family : mFamilies)
    {
        if (family->getFamilyName() == name)
        {
            return family;
        }
    }
    IQXAnimalFamily* const family = mpFamilyFactory != nullptr ? mpFamilyFactory->create() : nullptr;
    if (family == nullptr)
    {
        return nullptr;
    }
    // Named at once, so that the next look-up finds it and it never saves as a nameless family.
    family->copy(QXBasicAnimalFamily(name));
    mFamilies.push_back(family);
    return family;
}

void QXAnimalGameData::unlockFamily(ZKStringToken const& name)
{
    if (IQXAnimalFamily* const family = getFamily(name))
    {
        family->unlock();
    }
}

void QXAnimalGameData::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Entries kept from an earlier load are dropped first, or they would be saved into a zoo they
    // did not come from.
    mUnmatched.clear();
    // The reset comes before the version check, so a save too old to hold families leaves none
    // with state from the zoo loaded before.
    for (IQXAnimalFamily* family : mFamilies)
    {
        family->copy(QXBasicAnimalFamily::kNullAnimalFamily);
    }
    // Saves before the family state was kept hold nothing to read.
    if (version >= kFirstVersionWithFamilies)
    {
        loadSavedFamilies(map, version);
    }
}

void QXAnimalGameData::loadSavedFamilies(IZKPropertyMap const& map, unsigned int version)
{
    ZKPropertyValue const& stored = map[kAnimalFamilyListToken];
    if (stored.getBaseValue() == nullptr)
    {
        return;
    }
    auto const* list = stored.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
    if (list == nullptr || !*list)
    {
        mErrors.report("Animal families: the saved \"AnimalFamilyList\" is no list; every family stays locked.");
        return;
    }
    unsigned long skipped = 0;
    for (unsigned long index = 0; index < (*list)->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved = ZKAPropertyMapList::elementMap(*(*list)->getTypeValuePair(index));
        // The name is checked on the raw map before anything is loaded, so an unnamed entry
        // reaches neither mFamilies nor mUnmatched. It is only counted, which gives one report for
        // the whole list.
        ZKStringToken const* const name =
            saved ? saved->getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken) : nullptr;
        if (name == nullptr || name->empty())
        {
            ++skipped;
            continue;
        }
        QXBasicAnimalFamily loaded;
        loaded.loadFromPropertyMap(*saved, version);
        // hasManifest has to be asked before getFamily, which would make a record for an unknown
        // name and leave nothing for mUnmatched to keep.
        if (hasManifest(loaded.getFamilyName()))
        {
            getFamily(loaded.getFamilyName())->copy(loaded);
        }
        else
        {
            mUnmatched.push_back(loaded);
        }
    }
    if (skipped != 0)
    {
        ZKString report;
        report.printf("Animal families: %lu saved entries without a family name skipped.", skipped);
        mErrors.report(report.c_str());
    }
}

void QXAnimalGameData::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketLoading) ZKPropertyVector);
    if (!list)
    {
        mErrors.report("Animal families: no memory for the saved family list.");
        return;
    }
    auto const append = [&list](IQXAnimalFamily& family) {
        ZKURefCountedPtr<IZKPropertyMap> const saved(
            ZKPropertyMapFactory().createPropertyMap(kAnimalGameDataSaveBucket));
        ZKPropertyValue* const value =
            saved ? ZKPropertyValueFactory::private_create_calledFromMacro(kAnimalGameDataSaveBucket, saved) : nullptr;
        if (value == nullptr)
        {
            return false;
        }
        family.saveToPropertyMap(*saved);
        list->addProperty(kPropertyType_propertymap, value);
        return true;
    };
    bool complete = true;
    for (IQXAnimalFamily* family : mFamilies)
    {
        // append stands before && so that it runs for every family: written the other way round,
        // the first failure would short-circuit the rest and lose them from the save too.
        complete = append(*family) && complete;
    }
    for (QXBasicAnimalFamily& family : mUnmatched)
    {
        complete = append(family) && complete;
    }
    if (!complete)
    {
        mErrors.report("Animal families: no memory for every saved family; the save lacks some.");
    }
    // An incomplete list is still stored: with one failure among five families the save holds
    // four, and the report above says that some are lacking.
    map.setProperty(kAnimalFamilyListToken, list, kAllocBucketLoading);
}

QXAnimalFamilyManifest const* QXAnimalGameData::getManifest(ZKIdentifier const& family) const
{
    // lower_bound gives the first entry not less than family, which for an absent one is a
    // neighbour or the end: among keys ordered A, C a search for B stops at C. The equality test
    // turns that into null. The pointer leads into mManifests and holds as long as the vector is
    // not changed, which only initialize does.
    auto const found = std::lower_bound(mManifests.begin(), mManifests.end(), family,
                                        [](ManifestEntry const& entry, ZKIdentifier const& key) { return entry.first < key; });
    return found != mManifests.end() && found->first == family ? &found->second : nullptr;
}

bool QXAnimalGameData::hasManifest(ZKStringToken const& name) const
{
    return getManifest(ZKIdentifier(name)) != nullptr;
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getFamilyData(ZKStringToken const& name) const
{
    return getFamilyData(ZKIdentifier(name));
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getFamilyData(ZKIdentifier const& family) const
{
    QXAnimalFamilyManifest const* const manifest = getManifest(family);
    return manifest != nullptr ? manifest->familyData : nullptr;
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getInstanceDataForAnimalByFamilyName(
    ZKStringToken const& name) const
{
    QXAnimalFamilyManifest const* const manifest = getManifest(ZKIdentifier(name));
    return manifest != nullptr ? manifest->instanceData : nullptr;
}

// Works in two steps: the instance data holds a resource name under key, and that resource is then
// loaded. Null may mean no manifest, no instance data, no such key or a failed load; the three
// getters below differ only in the key.
ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getDataByFamilyName(ZKStringToken const& name,
                                                                            ZKPropertyKey const& key) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const instanceData = getInstanceDataForAnimalByFamilyName(name);
    ZKUResourceName const* const resource =
        instanceData ? instanceData->getPropertyPointerConst<ZKUResourceName>(key) : nullptr;
    return resource != nullptr ? loadMap(*resource) : nullptr;
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getAppearanceDataByFamilyName(ZKStringToken const& name) const
{
    return getDataByFamilyName(name, kAppearanceDataToken);
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getInstanceTemplatesListByFamilyName(
    ZKStringToken const& name) const
{
    return getDataByFamilyName(name, kGalleryInstanceTemplateDataToken);
}

ZKURefCountedConstPtr<IZKPropertyMap> QXAnimalGameData::getGlobalPatternsByFamilyName(ZKStringToken const& name) const
{
    return getDataByFamilyName(name, kEditorGlobalPatternDataToken);
}

ZKURefCountedPtr<IZKPropertyVector> QXAnimalGameData::getGlobalPatternsList(IZKPropertyMap const& patterns)
{
    return patterns.getPropertyVector(kAnimalGlobalPatternsListToken, nullptr);
}

// Reads a loc-ID token from the family data and turns it into the text. With no family data out is
// left alone, so a caller that reuses one string for several families would see the previous
// family's text.
void QXAnimalGameData::getLocIDFromFamilyData(ZKIdentifier const& family, ZKPropertyKey const& key,
                                              ZKUnicodeString& out) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getFamilyData(family);
    if (data)
    {
        ZKUILocIDBuilder::buildUIStringForLocID(data->getStringToken(key, ZKStringToken::sEmptyString), out);
    }
}

void QXAnimalGameData::getFamilyDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyDisplayNameLocIDToken, out);
}

void QXAnimalGameData::getFamilyGroupDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyGroupNameLocIDToken, out);
}

void QXAnimalGameData::getFamilyBannerDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyGalleryBannerLocIDToken, out);
}

void QXAnimalGameData::getFamilyUnlockMeDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyUnlockMeLocIDToken, out);
}

void QXAnimalGameData::getFamilyRewardDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyRewardTextLocIDToken, out);
}

void QXAnimalGameData::getFamilyNewAnimalHintDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyNewAnimalHintLocIDToken, out);
}

void QXAnimalGameData::getFamilyAddToExhibitDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyAddToExhibitLocIDToken, out);
}

void QXAnimalGameData::getFamilyBabyGalleryDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyBabyGalleryLocIDToken, out);
}

void QXAnimalGameData::getFamilyImportDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(ZKIdentifier(name), kAnimalFamilyImportTitleLocIDToken, out);
}

void QXAnimalGameData::getFamilyAwardText(ZKIdentifier const& family, ZKUnicodeString& out) const
{
    getLocIDFromFamilyData(family, kAnimalFamilyAwardsTitleLocIDToken, out);
}

void QXAnimalGameData::getRandomAnimalDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const
{
    ZKUnicodeString familyName;
    getFamilyDisplayName(name, familyName);
    out = mNamer.getRandomName(familyName);
}

int QXAnimalGameData::getFamilyUnlockCost(ZKStringToken const& name) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getFamilyData(name);
    return data ? mTokenConstants.getTokenValue(data->getPropertyKey(kTokenCostKeyToken, ZKPropertyKey()))
                : 0;
}

// Returns a reference, so the fallback has to be the static sEmptyString; a local empty token
// would be gone when the caller reads it.
ZKStringToken const& QXAnimalGameData::familyToken(ZKStringToken const& name, ZKPropertyKey const& key) const
{
    QXAnimalFamilyManifest const* const manifest = getManifest(ZKIdentifier(name));
    // The manifests' maps stay loaded, so the token outlives the call.
    return manifest != nullptr && manifest->familyData
               ? manifest->familyData->getStringToken(key, ZKStringToken::sEmptyString)
               : ZKStringToken::sEmptyString;
}

ZKStringToken const& QXAnimalGameData::getFamilyAdultInstance(ZKStringToken const& name) const
{
    return familyToken(name, kAdultInstanceToken);
}

ZKStringToken const& QXAnimalGameData::getFamilyBabyInstance(ZKStringToken const& name) const
{
    return familyToken(name, kBabyInstanceToken);
}

void QXAnimalGameData::getFamilyEconomyInventoryDataList(ZKStringToken const& name, MapList& out) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getFamilyData(name);
    ZKURefCountedPtr<IZKPropertyVector> const names =
        data ? data->getPropertyVector(kEconomyInventoryDataListToken, nullptr) : nullptr;
    // names is tested in the loop condition, so a family without the list simply runs no
    // iteration. Entries that are null, of another type or do not load are passed over without a
    // report.
    for (unsigned long index = 0; names && index < names->size(); ++index)
    {
        ZKPropertyValue const* const value = (*names)[index];
        ZKUResourceName const* const resource = value != nullptr ? value->tryGet<ZKUResourceName>() : nullptr;
        ZKURefCountedConstPtr<IZKPropertyMap> const inventory = resource != nullptr ? loadMap(*resource) : nullptr;
        if (inventory)
        {
            // The cast only fits the map into MapList, whose element type is not const. The map
            // was loaded as a const resource that others may hold too, so callers must treat it as
            // read-only.
            out.push_back(const_cast<IZKPropertyMap*>(inventory.get()));
        }
    }
}

// Keeps one family's templates: asking for A, A, then B loads A, reuses it, then destroys A's
// templates and loads B's. Pointers taken from the returned list therefore die when another family
// is requested, and the list itself is the member, refilled in place.
QXAnimalGameData::Templates const& QXAnimalGameData::getAnimalTemplateListByFamilyName(ZKStringToken const& name)
{
    if (!(name == mTemplatesFamily))
    {
        loadTemplateData(name);
        // Set after the load, because loadTemplateData calls destroyAnimalTemplates, which clears
        // it. The name is stored even when nothing loaded, so a family without templates is not
        // loaded again on each call.
        mTemplatesFamily = name;
    }
    return mTemplates;
}

void QXAnimalGameData::destroyAnimalTemplates()
{
    for (QXAnimalTemplate* animalTemplate : mTemplates)
    {
        if (mpTemplateFactory != nullptr)
        {
            mpTemplateFactory->destroy(animalTemplate);
        }
        else
        {
            delete animalTemplate;
        }
    }
    mTemplates.clear();
    mTemplatesFamily = ZKStringToken();
}

void QXAnimalGameData::loadTemplateData(ZKStringToken const& name)
{
    destroyAnimalTemplates();
    ZKURefCountedConstPtr<IZKPropertyMap> const list = getInstanceTemplatesListByFamilyName(name);
    ZKURefCountedPtr<IZKPropertyVector> const cards =
        list ? list->getPropertyVector(kAnimalInstanceTemplateListToken, nullptr) : nullptr;
    if (!cards || mpTemplateFactory == nullptr)
    {
        return;
    }
    mTemplates.reserve(cards->size());
    unsigned long dropped = 0;
    for (unsigned long index = 0; index < cards->size(); ++index)
    {
        // Each card goes with the copy of its own instance data: a card whose data does not load
        // is dropped with it, and no later card moves onto another card's data.
        ZKURefCountedPtr<IZKPropertyMap> const card = ZKAPropertyMapList::elementMap(*cards->getTypeValuePair(index));
        ZKURefCountedPtr<IZKPropertyMap> const copy = card ? copyTemplateInstanceData(*card) : nullptr;
        QXAnimalTemplate* const animalTemplate = copy ? mpTemplateFactory->create(card, copy) : nullptr;
        // Counts an element that is no map, instance data that gave no copy and a factory that
        // returned null alike. With three cards of which the second fails, mTemplates gets two
        // entries in card order and the report says 1 of 3.
        if (animalTemplate == nullptr)
        {
            ++dropped;
            continue;
        }
        mTemplates.push_back(animalTemplate);
    }
    if (dropped != 0)
    {
        ZKString report;
        report.printf("Animal families: %s: %lu of %lu templates left out: their instance data does not load.",
                      name.getStr().c_str(), dropped, cards->size());
        mErrors.report(report.c_str());
    }
}

// The loaded map may be shared through the resource cache, so the template gets a copy it can
// change without altering the resource. The result is null also when the new map could not be
// allocated.
ZKURefCountedPtr<IZKPropertyMap> QXAnimalGameData::copyTemplateInstanceData(IZKPropertyMap const& card) const
{
    ZKUResourceName const* const name = card.getPropertyPointerConst<ZKUResourceName>(kGalleryInstanceTemplateDataToken);
    ZKURefCountedConstPtr<IZKPropertyMap> const loaded = name != nullptr ? loadMap(*name) : nullptr;
    ZKURefCountedPtr<IZKPropertyMap> const copy =
        loaded ? ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral) : nullptr;
    if (copy)
    {
        mCopiers.copyDeep(*copy, *loaded);
    }
    return copy;
}

// Searches the templates of the family held at the moment, so that family's list has to be
// requested first. The first match in card order wins, and the map returned is the template's own,
// so changes to it show in the template.
ZKURefCountedPtr<IZKPropertyMap> QXAnimalGameData::getTemplateInstanceDataByGUID(unsigned int guid) const
{
    for (QXAnimalTemplate const* animalTemplate : mTemplates)
    {
        ZKURefCountedPtr<IZKPropertyMap> const& data = animalTemplate->getTemplateInstanceData();
        if (data && data->getUnsignedInt(kGUIDToken, 0u) == guid)
        {
            return data;
        }
    }
    return nullptr;
}
