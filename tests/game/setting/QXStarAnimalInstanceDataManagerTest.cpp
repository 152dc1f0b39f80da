// Star animals: the catalog a new game places in the gallery, the strip before a save and the
// restore when a setting loads.
#include "game/setting/QXStarAnimalInstanceDataManager.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUMessageManager.h"
#include "game/animal/IQXFullyLoadStarAnimalFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKBufferedInput.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// One object stands for both halves of texture handling because the thumbnail map below asks for a
// compressor and a decompressor. No pixels are carried over: compressing ignores the texture and
// gives a one-byte buffer, decompressing ignores the input and gives a 1x1 texture. Tests can
// therefore ask whether a thumbnail exists, not what it shows.
class StarAnimalTestCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket bucket) override
    {
        return new ZKADataBuffer(1, bucket);
    }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return new PixelTexture(1, 1); }
};

// Serves property maps from memory, keyed by the exact resource path. A test creates a "file" by
// putting a map under its path and removes it with erase.
class StarAnimalTestResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = files.find(name.getStr().c_str());
        // A path without an entry gives null, which stands for a file that cannot be loaded. The
        // last test relies on this for the missing catalog.
        return file != files.end() ? file->second.get() : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};

// Logs "family:GUID" for every animal the full load is run over.
class StarAnimalTestFullLoads : public IQXFullyLoadStarAnimalFactory
{
public:
    // Writes into the factory's log through a reference, so the factory has to outlive the
    // operators it hands out. The family is held by value.
    class Load : public IZKPropertyMapOperator
    {
    public:
        Load(std::vector<std::string>& log, ZKStringToken family) : mLog(log), mFamily(std::move(family)) {}
        void operate(IZKPropertyMap& map) override
        {
            // An animal with GUID 7 loaded for the family Tapir gives "Tapir:7", and one without a
            // GUID would show as 0. The family logged is the one given to create(), not the one
            // stored on the animal.
            mLog.push_back(std::string(mFamily.getStr().c_str()) + ":" +
                           std::to_string(map.getUnsignedInt(kGUIDToken, 0u)));
        }

    private:
        std::vector<std::string>& mLog;
        ZKStringToken mFamily;
    };
    ZKURefCountedPtr<IZKPropertyMapOperator> create(ZKStringToken const& family) override
    {
        return ZKURefCountedPtr<IZKPropertyMapOperator>(new Load(log, family));
    }
    std::vector<std::string> log;
};

ZKURefCountedPtr<IZKPropertyMap> StarAnimalTestMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// Sets exactly four properties. The strip test counts them: an untouched animal still has 4, a
// stripped one has fewer, so a property added here changes its expected sizes.
ZKURefCountedPtr<IZKPropertyMap> StarAnimalTestAnimal(unsigned int guid, bool star)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = StarAnimalTestMap();
    map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    map->setProperty(kIsStarAnimalToken, star, kAllocBucketGeneral);
    map->setProperty(kAnimalFamilyToken, ZKStringToken("Tapir"), kAllocBucketGeneral);
    map->setProperty(kNameToken, ZKStringToken("Rosa"), kAllocBucketGeneral);
    return map;
}

// Builds a vector of string tokens and stores it under the key, the shape in which the strip test
// supplies its list of keys to keep.
void StarAnimalTestAddNames(IZKPropertyMap& map, ZKPropertyKey const& key, std::vector<char const*> const& names)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
    for (char const* name : names)
    {
        list->addProperty(kPropertyType_stringtoken,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ZKStringToken(name)));
    }
    map.setProperty(key, list, kAllocBucketGeneral);
}

// Holds two instances with three animals: star 7 and plain 8 in "Exhibit", star 9 in the gallery.
// Members are built in declaration order, and the two managers take references to the members
// above them, so those have to stay declared first.
class QXStarAnimalInstanceDataManagerTest : public ::testing::Test
{
protected:
    QXStarAnimalInstanceDataManagerTest()
    {
        mInstances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
        mInstances.addNewSettingInstance(QXInstanceDataManager::getGalleryRepositoryInstanceID(), ZKUnicodeString());
        mInstances.addEntityInstance(ZKStringToken("Exhibit"), StarAnimalTestAnimal(7, true));
        mInstances.addEntityInstance(ZKStringToken("Exhibit"), StarAnimalTestAnimal(8, false));
        mInstances.addEntityInstance(QXInstanceDataManager::getGalleryRepositoryInstanceID(), StarAnimalTestAnimal(9, true));
    }

    StarAnimalTestResources mResources;
    ZKUGUIDGenerator mGUIDs{1000};
    ZKUMessageManager mBus;
    ZKPropertyKeyToTypeMap mKeyTypes;
    StarAnimalTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    // The codec is passed twice, once as the compressor and once as the decompressor.
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    RecordingErrorHandler mErrors;
    QXInstanceDataManager mInstances{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
    StarAnimalTestFullLoads mFullLoads;
    RecordingReportWriter mReport;
    // Built beside the instance manager but not connected to it. The first two tests call it
    // directly and the new-game test connects it with setStarAnimals.
    QXStarAnimalInstanceDataManager mStars{mResources, mKeyTypes, mFullLoads, mErrors, mReport};
};
} // namespace

// Star 7 starts with four properties and ends with the two that are both on the animal and on the
// keep list. Plain 8 sits in the same instance and must keep its four properties and its
// thumbnail, which shows that the strip looks at the star flag.
TEST_F(QXStarAnimalInstanceDataManagerTest, TheStripKeepsExactlyTheKeptKeysAndDropsTheThumbnail)
{
    ZKURefCountedPtr<IZKPropertyMap> const keep = StarAnimalTestMap();
    // "Missing" is on no animal. Such a name must neither add a property nor cause an error
    // report, hence the expected size of 2 and the empty report list.
    StarAnimalTestAddNames(*keep, kStarAnimalSaveToInstanceDataToken, {"GUID", "IsStarAnimal", "Missing"});
    mResources.files[u"Actors/Animal/Data/StarAnimalSaveToInstanceData.dsc"] = keep;
    ZKURefCountedPtr<IZKRTexture> texture(new PixelTexture(1, 1));
    // Both animals get a thumbnail, so that the later checks tell a removal for stars from a
    // clearing of the whole map.
    mThumbnails.set(7, texture);
    mThumbnails.set(8, texture);

    mStars.prepareStarAnimalsForSave(mInstances);
    ZKURefCountedPtr<IZKPropertyMap> const star = mInstances.getEntityInstanceByGUID(7);
    EXPECT_EQ(star->size(), 2u);
    EXPECT_TRUE(star->getBool(kIsStarAnimalToken, false));
    EXPECT_FALSE(mThumbnails.has(7));
    EXPECT_EQ(mInstances.getEntityInstanceByGUID(8)->size(), 4u);
    EXPECT_TRUE(mThumbnails.has(8));
    EXPECT_TRUE(mErrors.reports.empty());
}

// The first case of the setting map's flags that applies is the only one run.
TEST_F(QXStarAnimalInstanceDataManagerTest, TheRestoreRunsTheFirstMatchingCase)
{
    // The three middle fields are the flags put on the setting map. The last is the log expected
    // after sorting.
    struct Case
    {
        char const* name;
        bool exhibit;
        char const* family;
        bool nonGallery;
        std::vector<std::string> loaded;
    };
    // Row one sets all three flags, and the exhibit case alone runs: 7 and 8 from the named
    // instance, with no family in the log. Row two drops the exhibit flag, so the family case runs
    // over all instances, gallery animal 9 included. Row three leaves the non-gallery case, which
    // skips 9. Plain animal 8 is loaded along with star 7, so the star flag does not choose here.
    Case const cases[] = {
        {"exhibit wins over family", true, "Tapir", true, {":7", ":8"}},
        {"family over every instance", false, "Tapir", true, {"Tapir:7", "Tapir:8", "Tapir:9"}},
        {"all but the gallery", false, "", true, {":7", ":8"}},
        {"nothing", false, "", false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and gathers over the whole loop, so without clearing it a
        // row would also see the loads of the rows before it.
        mFullLoads.log.clear();
        ZKURefCountedPtr<IZKPropertyMap> const setting = StarAnimalTestMap();
        // Names the instance that the exhibit case loads. It is the same in all rows, so the flags
        // alone make the difference.
        setting->setProperty(kInstanceNameToken, ZKStringToken("Exhibit"), kAllocBucketGeneral);
        setting->setProperty(kFullyLoadInstanceDataForExhibitToken, c.exhibit, kAllocBucketGeneral);
        setting->setProperty(kFullyLoadInstanceDataForFamilyToken, ZKStringToken(c.family), kAllocBucketGeneral);
        setting->setProperty(kFullyLoadNonGalleryInstanceDataToken, c.nonGallery, kAllocBucketGeneral);
        mStars.addNonSavedInstancesData(*setting, mInstances);
        // Instances go in token order; which instances were visited is what counts.
        std::sort(mFullLoads.log.begin(), mFullLoads.log.end());
        EXPECT_EQ(mFullLoads.log, c.loaded);
    }
}

TEST_F(QXStarAnimalInstanceDataManagerTest, ANewGamePlacesTheCatalogsAnimalsInTheGallery)
{
    // The starting configuration lists a single instance, the gallery, so the animal expected
    // below can come from nowhere but the catalog.
    ZKURefCountedPtr<IZKPropertyMap> const starting = StarAnimalTestMap();
    ZKAPropertyMapList::appendNewMap(*ZKAPropertyMapList::setNewList(*starting, kSettingInstancesToken, kAllocBucketGeneral),
                                     kAllocBucketGeneral, kAllocBucketGeneral)
        ->setProperty(kInstanceNameToken, QXInstanceDataManager::getGalleryRepositoryInstanceID(), kAllocBucketGeneral);
    mResources.files[u"Config/Game/GameStartingInstancesConfig.xml"] = starting;
    ZKURefCountedPtr<IZKPropertyMap> const catalog = StarAnimalTestMap();
    // Kept in a variable because it is the very vector the catalog holds. After the load it lets
    // the test look at the catalog's own entry again.
    ZKURefCountedPtr<IZKPropertyVector> const entries =
        ZKAPropertyMapList::setNewList(*catalog, kEntityResourceListToken, kAllocBucketGeneral);
    ZKAPropertyMapList::appendNewMap(*entries, kAllocBucketGeneral, kAllocBucketGeneral)
        ->setProperty(kIsStarAnimalToken, true, kAllocBucketGeneral);
    mResources.files[u"Config/Game/StarAnimalCatalog.xml"] = catalog;
    // Has to come before the load, since placing the catalog's animals happens while the starting
    // instances are being set up.
    mInstances.setStarAnimals(&mStars);

    ASSERT_TRUE(mInstances.loadGameStartingInstancesConfig());
    std::vector<unsigned int> guids;
    mInstances.getEntityGUIDListForSetting(QXInstanceDataManager::getGalleryRepositoryInstanceID(), guids);
    // The fixture had already put animal 9 in the gallery. A count of 1 shows that the load
    // replaces the old contents instead of adding to them.
    ASSERT_EQ(guids.size(), 1u);
    EXPECT_NE(guids[0], 0u);
    // The entry had one property, the star flag, and gave no GUID. The placed animal has one, so
    // an entry that still has size 1 proves that the animal was made from a copy. Writing into the
    // entry itself would change the catalog for the next new game.
    EXPECT_EQ(ZKAPropertyMapList::elementMap(*entries->getTypeValuePair(0))->size(), 1u) << "the catalog keeps its own";
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_EQ(mReport.lines, std::vector<std::string>{"Star animals: 1 placed in Gallery_Repository []"});

    // Without the catalog the new game still loads and the loss is reported once. The report list
    // was empty before, so the count of 1 belongs to this second load.
    mResources.files.erase(u"Config/Game/StarAnimalCatalog.xml");
    ASSERT_TRUE(mInstances.loadGameStartingInstancesConfig());
    EXPECT_EQ(mErrors.reports.size(), 1u);
}
