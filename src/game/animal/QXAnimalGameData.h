#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/IQXAnimalFamilies.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/animal/QXAnimalFamilyManifest.h"
#include "game/animal/QXBasicAnimalFamily.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKPropertyCopierVisitorFactory.h"

#include <utility>
#include <vector>

class IZKErrorHandler;
class IZKNamer;
class IZKPropertyVector;
class IZKUResourceManager;
class QXAnimalFamilyFactory;
class QXAnimalTemplate;
class QXAnimalTemplateFactory;
class ZKUResourceName;
class ZKATokenConstants;
class ZKPropertyKey;

// The game's table of animal families: one manifest per family read at start-up (its family data
// and the instance data its animals start from), one state record per family, and every lookup the
// game makes by family name. The manifests stay loaded; the templates of one family at a time are
// held. Its state is saved with the zoo as "AnimalFamilyList".
class QXAnimalGameData final : public IZKPropertyMapSerializable, public IQXFamilyDataSource, public IQXAnimalFamilies
{
public:
    using ManifestNames = std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketGeneral>>;
    using Templates = std::vector<QXAnimalTemplate*>;
    using MapList = std::vector<ZKURefCountedPtr<IZKPropertyMap>>;
    // Saves from this version on carry the family list; older ones reset every family.
    static constexpr unsigned int kFirstVersionWithFamilies = QXBasicAnimalFamily::kFirstVersionWithState;

    QXAnimalGameData(IZKUResourceManager const& resources, IZKNamer& namer, ZKPropertyKeyToTypeMap const& keyTypes,
                     ZKATokenConstants const& tokenConstants, IZKErrorHandler& errors);
    ~QXAnimalGameData() override;
    QXAnimalGameData(QXAnimalGameData const&) = delete;
    QXAnimalGameData& operator=(QXAnimalGameData const&) = delete;

    void setFamilyFactory(QXAnimalFamilyFactory* factory) { mpFamilyFactory = factory; }
    void setTemplateFactory(QXAnimalTemplateFactory* factory) { mpTemplateFactory = factory; }
    // Once, after both factories are set: reads every manifest, in order. Manifests that are
    // missing or malformed are absent, and named with their fault in one report.
    void initialize(ManifestNames const& manifestNames);
    // "Animal families: 1 of 11 manifests loaded [A]; absent [B, C]; templates 2". The card lists
    // are read past the resource cache, so none stays held; no template is made.
    ZKString describe() const;

    // Resets every family, then takes the state of each saved family that has a manifest; saved
    // families without one are kept to be saved again. Malformed entries are skipped with a report.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

    FamilyList const& getFamilyList() const override { return mFamilies; }
    IQXAnimalFamily* getFamily(ZKStringToken const& name) override;
    void unlockFamily(ZKStringToken const& name);

    // Manifest lookups; null, false or empty for a family without a manifest.
    QXAnimalFamilyManifest const* getManifest(ZKIdentifier const& family) const;
    bool hasManifest(ZKStringToken const& name) const;
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const& name) const override;
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKIdentifier const& family) const;
    // The family the family screens show; empty when none.
    ZKStringToken const& getCurrentFamily() const { return mCurrentFamily; }
    void setCurrentFamily(ZKStringToken const& family) { mCurrentFamily = family; }
    ZKURefCountedConstPtr<IZKPropertyMap> getInstanceDataForAnimalByFamilyName(ZKStringToken const& name) const;
    // The map named under key by the family's instance data, loaded.
    ZKURefCountedConstPtr<IZKPropertyMap> getDataByFamilyName(ZKStringToken const& name,
                                                              ZKPropertyKey const& key) const;
    ZKURefCountedConstPtr<IZKPropertyMap> getAppearanceDataByFamilyName(ZKStringToken const& name) const;
    ZKURefCountedConstPtr<IZKPropertyMap> getInstanceTemplatesListByFamilyName(ZKStringToken const& name) const;
    ZKURefCountedConstPtr<IZKPropertyMap> getGlobalPatternsByFamilyName(ZKStringToken const& name) const;
    static ZKURefCountedPtr<IZKPropertyVector> getGlobalPatternsList(IZKPropertyMap const& patterns);

    // Display texts: out becomes the loc-ID placeholder "{id:...}" of the family data's text; it
    // stays as it was without one.
    void getFamilyDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyGroupDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyBannerDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyUnlockMeDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyRewardDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyNewAnimalHintDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyAddToExhibitDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyBabyGalleryDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyImportDisplayText(ZKStringToken const& name, ZKUnicodeString& out) const;
    void getFamilyAwardText(ZKIdentifier const& family, ZKUnicodeString& out) const;
    void getRandomAnimalDisplayName(ZKStringToken const& name, ZKUnicodeString& out) const;

    // The token constant named by "TokenCostKey"; 0 without one.
    int getFamilyUnlockCost(ZKStringToken const& name) const;
    ZKStringToken const& getFamilyAdultInstance(ZKStringToken const& name) const;
    ZKStringToken const& getFamilyBabyInstance(ZKStringToken const& name) const;
    // Appends the inventory maps that load; out is not cleared.
    void getFamilyEconomyInventoryDataList(ZKStringToken const& name, MapList& out) const;

    // The family's templates, loaded when another family's (or none) are held.
    Templates const& getAnimalTemplateListByFamilyName(ZKStringToken const& name);
    void loadTemplateData(ZKStringToken const& name);
    void destroyAnimalTemplates();
    // Among the templates held; null when none has the GUID.
    ZKURefCountedPtr<IZKPropertyMap> getTemplateInstanceDataByGUID(unsigned int guid) const;

private:
    using ManifestEntry = std::pair<ZKIdentifier, QXAnimalFamilyManifest>;

    ZKURefCountedConstPtr<IZKPropertyMap> loadMap(ZKUResourceName const& name) const;
    // The manifest's maps; false, with the reason added to problems, when it is malformed.
    bool readManifest(IZKPropertyMap const& manifest, QXAnimalFamilyManifest& out, ZKString& problem) const;
    void addManifest(QXAnimalFamilyManifest const& manifest);
    ZKStringToken const& familyToken(ZKStringToken const& name, ZKPropertyKey const& key) const;
    unsigned long countTemplateCards(ZKStringToken const& name) const;
    void getLocIDFromFamilyData(ZKIdentifier const& family, ZKPropertyKey const& key, ZKUnicodeString& out) const;
    // A private deep copy of the instance data the card names; null when it does not load.
    ZKURefCountedPtr<IZKPropertyMap> copyTemplateInstanceData(IZKPropertyMap const& card) const;
    void loadSavedFamilies(IZKPropertyMap const& map, unsigned int version);

    IZKUResourceManager const& mResources;
    QXAnimalFamilyFactory* mpFamilyFactory = nullptr;
    QXAnimalTemplateFactory* mpTemplateFactory = nullptr;
    FamilyList mFamilies;
    std::vector<QXBasicAnimalFamily> mUnmatched;
    Templates mTemplates;
    ZKStringToken mTemplatesFamily;
    ZKStringToken mCurrentFamily;
    IZKNamer& mNamer;
    ZKPropertyCopierVisitorFactory mCopiers;
    // Sorted by family: binary searches.
    std::vector<ManifestEntry, ZKAllocator<ManifestEntry, kAllocBucketGeneral>> mManifests;
    ZKATokenConstants const& mTokenConstants;
    IZKErrorHandler& mErrors;
    // For the start-up line.
    unsigned long mManifestNameCount = 0;
    ZKString mAbsent;
};
