/*
 * Checks that the setting instance manager keeps three things in step: the setting instances, the
 * entity list under each, and the thumbnails filed by entity GUID. The fixtures build a manager
 * over fake resources, a one-byte codec and an error handler that records reports, so a test
 * drives the manager and then looks at the lists, the texture map and the reports. Saved forms are
 * built by hand or written by one manager, and then loaded into the same or a second one. The last
 * tests send the data through a binary save block and follow build items as messages on a bus.
 */
#include "game/setting/QXInstanceDataManager.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKAMsg.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKABuildData.h"
#include "entity/ZKEntity.h"
#include "game/animal/QXRemoveForNonMatchingFamiles.h"
#include "game/app/GameAppTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Keeps one byte per thumbnail; enough to follow thumbnails from GUID to GUID.
class QXInstanceDataManagerTestCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    // The texture isn't read, so a map built on this codec shows whether a GUID has a thumbnail
    // but not which picture it was.
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket bucket) override
    {
        return new ZKADataBuffer(1, bucket);
    }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return new PixelTexture(1, 1); }
};

// Serves the starting-instances map and names descriptions by "DescriptionName".
class QXInstanceDataManagerTestResources : public NullResourceManager
{
public:
    // A name listed in settingFiles gets its own map and any other name gets startingInstances.
    // The starting file's path therefore needs no entry, and while startingInstances is unset an
    // unlisted name loads as null, which tests use as a missing file.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = settingFiles.find(name.getStr().c_str());
        return file != settingFiles.end() ? file->second.get() : startingInstances.get();
    }
    // Entities built with a GUID alone have no description name and take the fallback; the test of
    // refused names sets the key to steer this result.
    ZKUResourceName getDescriptionName(IZKPropertyMap const& creation) const override
    {
        return ZKUResourceName(creation.getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty));
    }
    ZKURefCountedPtr<IZKPropertyMap> startingInstances;
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> settingFiles;
};

ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManagerTestNewMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// A GUID is all these entities carry, so a test that needs a family, a description or a thumbnail
// adds it to the returned map.
ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManagerTestEntity(unsigned int guid)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = QXInstanceDataManagerTestNewMap();
    map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    return map;
}

// Reads the GUIDs in list order, which lets tests check order as well as content. A null list and
// an empty one both give an empty vector, so a test that must tell them apart checks the pointer
// itself. An entity without a GUID shows up as 0.
std::vector<unsigned int> QXInstanceDataManagerTestGUIDs(IZKPropertyVector const* list)
{
    std::vector<unsigned int> guids;
    for (unsigned long index = 0; list != nullptr && index < list->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = ZKAPropertyMapList::elementMap(*list->getTypeValuePair(index));
        guids.push_back(map->getUnsignedInt(kGUIDToken, 0u));
    }
    return guids;
}

// A saved form: "SettingInstances" of the named instances and one entity list per (instance, GUIDs).
ZKURefCountedPtr<IZKPropertyMap>
QXInstanceDataManagerTestSavedForm(std::vector<char const*> const& instances,
          std::vector<std::pair<char const*, std::vector<unsigned int>>> const& lists)
{
    // The two lists are filled independently, so a form can hold an entity list for an instance it
    // doesn't name, or an instance without an entity list. Tests build both kinds on purpose.
    ZKURefCountedPtr<IZKPropertyMap> const saved = QXInstanceDataManagerTestNewMap();
    auto const instanceList = ZKAPropertyMapList::setNewList(*saved, kSettingInstancesToken, kAllocBucketGeneral);
    for (char const* id : instances)
    {
        // The new map is already in the list when it is returned, so setting the property here
        // fills the stored entry.
        ZKAPropertyMapList::appendNewMap(*instanceList, kAllocBucketGeneral, kAllocBucketGeneral)
            ->setProperty(kInstanceNameToken, ZKStringToken(id), kAllocBucketGeneral);
    }
    // Set even when no lists are passed, so the form then has the key with an empty list under it,
    // not a missing key.
    auto const entityLists = ZKAPropertyMapList::setNewList(*saved, kSettingEntityInstancesToken, kAllocBucketGeneral);
    for (auto const& [id, guids] : lists)
    {
        // Each entry is a map of its own: the instance's name beside a nested list of entity maps,
        // each with one GUID.
        auto const list = ZKAPropertyMapList::appendNewMap(*entityLists, kAllocBucketGeneral, kAllocBucketGeneral);
        list->setProperty(kInstanceNameToken, ZKStringToken(id), kAllocBucketGeneral);
        auto const entities = ZKAPropertyMapList::setNewList(*list, kEntitiesToken, kAllocBucketGeneral);
        for (unsigned int guid : guids)
        {
            ZKAPropertyMapList::appendNewMap(*entities, kAllocBucketGeneral, kAllocBucketGeneral)
                ->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        }
    }
    return saved;
}

// The thumbnail helpers work on the texture map directly, past the manager, so a test can plant a
// thumbnail before a call and see afterwards what the manager did with it.
class QXInstanceDataManagerTest : public ::testing::Test
{
protected:
    bool hasThumbnail(unsigned int guid) const { return mThumbnails.has(guid); }
    // Skips the manager's own setThumbnail, which can refuse a picture, so planting a thumbnail
    // here doesn't depend on its size or content.
    void setThumbnail(unsigned int guid)
    {
        ZKURefCountedPtr<IZKRTexture> texture(new PixelTexture(1, 1));
        mThumbnails.set(guid, texture);
    }
    std::vector<unsigned int> guids(char const* id) const
    {
        return QXInstanceDataManagerTestGUIDs(mManager.getEntitiesForSettingInstance(ZKStringToken(id)).get());
    }

    QXInstanceDataManagerTestResources mResources;
    // The first GUID drawn from this generator is 1001, and tests expect that number literally. A
    // changed start value, or an extra draw before the checked one, breaks them.
    ZKUGUIDGenerator mGUIDs{1000};
    ZKUMessageManager mBus;
    ZKPropertyKeyToTypeMap mKeyTypes;
    QXInstanceDataManagerTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    RecordingErrorHandler mErrors;
    // Declared last because it is constructed from all the members above; being last, it is also
    // destroyed first, while they still exist.
    QXInstanceDataManager mManager{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
};

TEST_F(QXInstanceDataManagerTest, SameGUIDReplacesAndForcedGUIDKeepsBothWithTheThumbnailMoved)
{
    ASSERT_TRUE(mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml")));
    mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(7));
    mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(8));
    // Kept in a variable so that the test can compare pointers: getting this very map back shows
    // that the manager stores the map it is given and that the first entity 7 is gone.
    ZKURefCountedPtr<IZKPropertyMap> const again = QXInstanceDataManagerTestEntity(7);
    mManager.addEntityInstance(ZKStringToken("Exhibit"), again);
    // The order shows how replacing works: from 7, 8 the old 7 is taken out and the new one goes
    // to the end, giving 8, 7.
    EXPECT_EQ(guids("Exhibit"), (std::vector<unsigned int>{8, 7}));
    EXPECT_EQ(mManager.getEntityInstanceByGUID(ZKStringToken("Exhibit"), 7).get(), again.get());

    setThumbnail(8);
    // With true, a taken GUID no longer replaces. The entity 8 already in the list stays, the
    // newcomer is given 1001, and the thumbnail planted under 8 moves with the newcomer, so 8 is
    // left without one.
    ASSERT_TRUE(mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(8), true));
    EXPECT_EQ(guids("Exhibit"), (std::vector<unsigned int>{8, 7, 1001}));
    EXPECT_FALSE(hasThumbnail(8));
    EXPECT_TRUE(hasThumbnail(1001));

    // Removing the entity also drops the thumbnail that had just moved to its GUID.
    mManager.removeEntityInstanceByGUID(ZKStringToken("Exhibit"), 1001);
    EXPECT_EQ(guids("Exhibit"), (std::vector<unsigned int>{8, 7}));
    EXPECT_FALSE(hasThumbnail(1001));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXInstanceDataManagerTest, EntityInstancesAreFoundMovedAndDeletedByGUIDWithTheirThumbnails)
{
    mManager.addNewSettingInstance(ZKStringToken("A"), ZKUnicodeString(u"Exhibits/A.xml"));
    mManager.addNewSettingInstance(ZKStringToken("B"), ZKUnicodeString(u"Exhibits/B.xml"));
    for (unsigned int guid : {1u, 2u, 3u})
    {
        mManager.addEntityInstance(ZKStringToken("A"), QXInstanceDataManagerTestEntity(guid));
        setThumbnail(guid);
    }
    // This map has no GUID, so the manager draws one for it. That is why B's list starts with 1001
    // further down.
    mManager.addEntityInstance(ZKStringToken("B"), QXInstanceDataManagerTestNewMap());
    mManager.addEntityInstance(ZKStringToken("B"), QXInstanceDataManagerTestEntity(4));
    setThumbnail(4);

    // A moved entity goes to the end of the target list, so B becomes 1001, 4, 2. The second call
    // names a GUID that A doesn't hold; it changes neither list and makes no report.
    mManager.moveEntityInstance(ZKStringToken("A"), ZKStringToken("B"), 2);
    mManager.moveEntityInstance(ZKStringToken("A"), ZKStringToken("B"), 99);
    EXPECT_EQ(guids("A"), (std::vector<unsigned int>{1, 3}));
    EXPECT_EQ(guids("B"), (std::vector<unsigned int>{1001, 4, 2}));
    // Thumbnails are filed by GUID and not by setting, so a move leaves them where they are.
    EXPECT_TRUE(hasThumbnail(2));
    EXPECT_EQ(mManager.getSettingIDForInstanceByGUID(2), ZKStringToken("B"));
    EXPECT_TRUE(mManager.getSettingIDForInstanceByGUID(99).empty());
    EXPECT_TRUE(mManager.getEntityInstanceByGUID(4));
    EXPECT_FALSE(mManager.getEntityInstanceByGUID(99));

    // The returned token names the setting the entity was found in, and an empty one means that no
    // entity had the GUID. The second delete of 3 shows this, because the first already took it
    // out.
    EXPECT_EQ(mManager.deleteEntityInstanceByGUID(3), ZKStringToken("A"));
    EXPECT_TRUE(mManager.deleteEntityInstanceByGUID(3).empty());
    EXPECT_FALSE(hasThumbnail(3));

    // At this point A holds only entity 1, while 4 lives in B, so 1 keeps its thumbnail and 4
    // loses it.
    mManager.restrictThumbnailsToInstance(ZKStringToken("A"));
    EXPECT_TRUE(hasThumbnail(1));
    EXPECT_FALSE(hasThumbnail(4));

    // Taken before the delete so that the size check can tell emptying in place from swapping in a
    // new list, which would leave this one still holding entity 1. Code that holds such a pointer
    // sees later changes to the setting.
    ZKURefCountedPtr<IZKPropertyVector> const shared = mManager.getEntitiesForSettingInstance(ZKStringToken("A"));
    mManager.deleteAllEntityInstancesInSetting(ZKStringToken("A"));
    EXPECT_EQ(shared->size(), 0u) << "the shared list itself is emptied";
    EXPECT_FALSE(hasThumbnail(1));
    EXPECT_TRUE(mErrors.reports.empty());
}

// Notes the GUIDs it sees and marks each map.
class QXInstanceDataManagerTestOperator : public IZKPropertyMapOperator
{
public:
    // Writes as well as reads, so a test can look the entity up again and see whether the operator
    // was given the stored map or a copy.
    void operate(IZKPropertyMap& map) override
    {
        seen.push_back(map.getUnsignedInt(kGUIDToken, 0u));
        map.setProperty(kDisplayNameToken, ZKUnicodeString(u"seen"), kAllocBucketGeneral);
    }
    std::vector<unsigned int> seen;
};

TEST_F(QXInstanceDataManagerTest, OperatorsVisitEntitiesAndThumbnailsKeepToOneFamily)
{
    mManager.addNewSettingInstance(ZKStringToken("B"), ZKUnicodeString(u"Exhibits/B.xml"));
    mManager.addNewSettingInstance(ZKStringToken("A"), ZKUnicodeString(u"Exhibits/A.xml"));
    // Indexed by GUID minus one: 1 is a Zebra, 2 a Lion, and 3 gets no family key at all. A null
    // entry means that the key is left out, not set to an empty token.
    char const* const families[] = {"Zebra", "Lion", nullptr};
    for (unsigned int guid = 1; guid <= 3; ++guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const animal = QXInstanceDataManagerTestEntity(guid);
        if (families[guid - 1] != nullptr)
        {
            animal->setProperty(kAnimalFamilyToken, ZKStringToken(families[guid - 1]), kAllocBucketGeneral);
        }
        // Puts 2 in B and both 1 and 3 in A, so the operator limited to A has to skip one entity.
        mManager.addEntityInstance(ZKStringToken(guid == 2 ? "B" : "A"), animal);
        setThumbnail(guid);
    }

    QXInstanceDataManagerTestOperator one;
    mManager.operateOnEntityInstances(ZKStringToken("A"), one);
    EXPECT_EQ(one.seen, (std::vector<unsigned int>{1, 3}));
    QXInstanceDataManagerTestOperator all;
    mManager.operateOnEntityInstances(all);
    // Checks the count alone, so this test doesn't fix the order in which the settings are
    // visited.
    EXPECT_EQ(all.seen.size(), 3u);
    // The mark left by the operator is read back through the manager, which shows that it worked
    // on the stored map.
    EXPECT_EQ(mManager.getEntityInstanceByGUID(2)->getUnicodeString(kDisplayNameToken, ZKUnicodeString::kEmpty),
              ZKUnicodeString(u"seen"));

    // The family is compared across all settings: 1 in A matches, and 2 in B is a Lion and loses
    // its thumbnail.
    mManager.restrictThumbnailsToFamily(ZKStringToken("Zebra"));
    EXPECT_TRUE(hasThumbnail(1));
    EXPECT_FALSE(hasThumbnail(2));
    EXPECT_TRUE(hasThumbnail(3)) << "an entity of no family keeps its thumbnail";
}

// Only an instance that has both a GUID and a family other than the operator's loses its thumbnail.
TEST_F(QXInstanceDataManagerTest, FamilyOperatorDropsTheThumbnailsOfAnimalsOfOtherFamiliesOnly)
{
    // One row for each mix of GUID and family. A null family leaves the key out of the instance,
    // and the text names the row when a check fails.
    struct Case
    {
        char const* what;
        bool hasGUID;
        char const* family;
        bool kept;
    };
    Case const cases[] = {{"same family", true, "Zebra", true},
                          {"other family", true, "Lion", false},
                          {"no family", true, nullptr, true},
                          {"no GUID, other family", false, "Lion", true}};
    ZKStringToken const zebra("Zebra");
    // Built straight on the texture map, without a manager, so the rows test the operator's own
    // decision.
    QXRemoveForNonMatchingFamiles remove(mThumbnails, zebra);
    // A missing GUID that was read as 0 would hit this entry. The last row is a Lion without a
    // GUID, so this thumbnail surviving shows that the operator checks for the key first.
    setThumbnail(0);
    // The rows use 10 to 13, one each, so no row can disturb another's thumbnail or the one under
    // 0.
    unsigned int guid = 10;
    for (Case const& c : cases)
    {
        setThumbnail(guid);
        // The row without a GUID still had a thumbnail planted under its number, but nothing in
        // the instance points to it, so it must stay.
        ZKURefCountedPtr<IZKPropertyMap> const instance =
            c.hasGUID ? QXInstanceDataManagerTestEntity(guid) : QXInstanceDataManagerTestNewMap();
        if (c.family != nullptr)
        {
            instance->setProperty(kAnimalFamilyToken, ZKStringToken(c.family), kAllocBucketGeneral);
        }
        remove.operate(*instance);
        EXPECT_EQ(hasThumbnail(guid), c.kept) << c.what;
        ++guid;
    }
    EXPECT_TRUE(hasThumbnail(0)) << "an instance without a GUID removes nothing";
}

TEST_F(QXInstanceDataManagerTest, SettingQueriesReadTheInstanceMapAndItsSettingFile)
{
    ZKURefCountedPtr<IZKPropertyMap> const file = QXInstanceDataManagerTestNewMap();
    file->setProperty(kSettingIDToken, ZKIdentifier(ZKStringToken("Savanna")), kAllocBucketGeneral);
    file->setProperty(kAnimalFamilyToken, ZKStringToken("Zebra"), kAllocBucketGeneral);
    // The key has to match the name that the instance carries as its setting, because the fake
    // resources look files up by that text.
    mResources.settingFiles[u"Exhibits/A.xml"] = file;
    // Needs its own entry although it is empty. Without one the name would load as null, and the
    // test would cover a missing file instead of a file without the keys.
    mResources.settingFiles[u"Exhibits/Empty.xml"] = QXInstanceDataManagerTestNewMap();
    ZKURefCountedPtr<IZKPropertyMap> const named = QXInstanceDataManagerTestNewMap();
    named->setProperty(kInstanceNameToken, ZKStringToken("A"), kAllocBucketGeneral);
    named->setProperty(kSettingToken, ZKUnicodeStringToken(ZKUnicodeString(u"Exhibits/A.xml")), kAllocBucketGeneral);
    named->setProperty(kDisplayNameToken, ZKUnicodeString(u"Stripes"), kAllocBucketGeneral);
    // Uses the overload that takes a whole map, since the display name can't be passed with an id
    // and a file name.
    mManager.addNewSettingInstance(named);
    mManager.addNewSettingInstance(ZKStringToken("E"), ZKUnicodeString(u"Exhibits/Empty.xml"));

    // The display name comes from the instance's own map, while the setting id and the family come
    // from the file that the map names.
    EXPECT_EQ(mManager.getSettingDisplayName(ZKStringToken("A")), ZKUnicodeString(u"Stripes"));
    EXPECT_EQ(mManager.getSettingIDForInstanceID(ZKStringToken("A")), ZKIdentifier(ZKStringToken("Savanna")));
    EXPECT_EQ(mManager.getAnimalFamilyForSettingID(ZKStringToken("A")), ZKStringToken("Zebra"));
    EXPECT_TRUE(mManager.getSettingDisplayName(ZKStringToken("E")).empty());
    EXPECT_EQ(mManager.getSettingIDForInstanceID(ZKStringToken("E")), ZKIdentifier::sInvalidIdentifier);
    EXPECT_TRUE(mManager.getAnimalFamilyForSettingID(ZKStringToken("E")).empty());
    // An unknown instance gives the same empty family as a known one whose file has none. To tell
    // the two apart, ask getSettingInstanceData, which returns null for an unknown one.
    EXPECT_TRUE(mManager.getAnimalFamilyForSettingID(ZKStringToken("Unknown")).empty());
    EXPECT_FALSE(mManager.getSettingInstanceData(ZKIdentifier(ZKStringToken("Unknown"))));
}

TEST_F(QXInstanceDataManagerTest, DeletedInstanceHandsItsAnimalsToTheGalleryMadeWhenMissing)
{
    mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
    mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(7));
    mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(9));

    // No gallery exists yet, so the manager has to create one before it can hand over the two
    // animals.
    mManager.deleteSettingInstance(ZKStringToken("Exhibit"));

    std::vector<ZKStringToken> ids;
    mManager.getListOfSettingInstancesIDs(ids);
    // One id is left because Exhibit is gone and the gallery has been added; both steps have to
    // happen for the count to be 1.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], QXInstanceDataManager::getGalleryRepositoryInstanceID());
    // The animals keep their GUIDs and their order. The literal has to stay equal to
    // getGalleryRepositoryInstanceID, which the line above checks by id.
    EXPECT_EQ(guids("Gallery_Repository"), (std::vector<unsigned int>{7, 9}));
    // Deleting an instance that doesn't exist is quietly ignored, as the empty reports show.
    mManager.deleteSettingInstance(ZKStringToken("Unknown"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXInstanceDataManagerTest, SaveAndLoadRoundTripWithSaveOnExitFalseKeepingOnlyTheName)
{
    mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
    mManager.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(7));
    ZKURefCountedPtr<IZKPropertyMap> const pen = QXInstanceDataManagerTestNewMap();
    pen->setProperty(kInstanceNameToken, ZKStringToken("UI_Animal_Viewing_Pen"), kAllocBucketGeneral);
    // Keeps the pen's entities out of the save, so entity 9 below must not come back.
    pen->setProperty(kSaveOnExitToken, false, kAllocBucketGeneral);
    mManager.addNewSettingInstance(pen);
    mManager.addEntityInstance(ZKStringToken("UI_Animal_Viewing_Pen"), QXInstanceDataManagerTestEntity(9));

    ZKURefCountedPtr<IZKPropertyMap> const saved = QXInstanceDataManagerTestNewMap();
    mManager.saveToPropertyMap(*saved);
    ZKURefCountedPtr<IZKPropertyVector> const lists = saved->getPropertyVector(kSettingEntityInstancesToken, nullptr);
    ASSERT_TRUE(lists);
    // The pen still gets an entry in the entity lists, so both instances are counted here; what
    // differs is how much each entry holds.
    ASSERT_EQ(lists->size(), 2u);
    for (unsigned long index = 0; index < lists->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const list = ZKAPropertyMapList::elementMap(*lists->getTypeValuePair(index));
        bool const isPen = list->getStringToken(kInstanceNameToken, ZKStringToken::sEmptyString) == "UI_Animal_Viewing_Pen";
        // "InstanceName", then "Entities" and "InExhibitBuildingEntityInstances" unless only the name is kept.
        EXPECT_EQ(list->size(), isPen ? 1u : 3u);
    }

    // A second manager starts without instances, so whatever it answers below came out of the
    // saved map and not from earlier calls. It shares the GUID source and the thumbnails with the
    // first.
    QXInstanceDataManager loaded(mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors);
    loaded.loadFromPropertyMap(*saved, QXInstanceDataManager::kFirstSavedVersion);
    EXPECT_EQ(QXInstanceDataManagerTestGUIDs(loaded.getEntitiesForSettingInstance(ZKStringToken("Exhibit")).get()),
              (std::vector<unsigned int>{7}));
    EXPECT_EQ(QXInstanceDataManagerTestGUIDs(loaded.getEntitiesForSettingInstance(ZKStringToken("UI_Animal_Viewing_Pen")).get()),
              (std::vector<unsigned int>{}));
    ZKURefCountedConstPtr<IZKPropertyMap> const exhibit =
        loaded.getSettingInstanceData(ZKIdentifier(ZKStringToken("Exhibit")));
    ASSERT_TRUE(exhibit);
    EXPECT_EQ(exhibit->getUnicodeStringToken(kSettingToken).getStr(), ZKUnicodeString(u"Exhibits/A.xml"));
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXInstanceDataManagerTest, OldVersionLoadsNothingAndUnknownInstanceListIsSkippedWithAReport)
{
    mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
    // Stray has an entity list but isn't among the named instances, which makes its list one
    // without an owner.
    ZKURefCountedPtr<IZKPropertyMap> const saved = QXInstanceDataManagerTestSavedForm({"Exhibit"}, {{"Exhibit", {7}}, {"Stray", {9}}});

    // One below the first supported version. The load still clears what the manager held, so the
    // Exhibit added above is gone, and an old version isn't reported as an error.
    mManager.loadFromPropertyMap(*saved, QXInstanceDataManager::kFirstSavedVersion - 1);
    std::vector<ZKStringToken> ids;
    mManager.getListOfSettingInstancesIDs(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(mErrors.reports.empty());

    // The same form at the supported version brings Exhibit back with entity 7, while the list for
    // Stray is skipped without stopping the load.
    mManager.loadFromPropertyMap(*saved, QXInstanceDataManager::kFirstSavedVersion);
    EXPECT_EQ(guids("Exhibit"), (std::vector<unsigned int>{7}));
    // Checks the pointer, because the guids helper would show an empty list and no list alike.
    EXPECT_FALSE(mManager.getEntitiesForSettingInstance(ZKStringToken("Stray")));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"Stray\""), std::string::npos);
}

TEST_F(QXInstanceDataManagerTest, NamesOutsideTheContentRootAreRefusedWithAReport)
{
    struct Case
    {
        char16_t const* name;
        bool accepted;
    };
    // A name may start with a dot segment but may not leave the root. In the fourth name the first
    // double dot undoes Exhibits and the second climbs above the root, so a double dot has to be
    // judged against the depth reached before it. Names that begin with a slash or a backslash are
    // refused as well.
    Case const cases[] = {
        {u"Exhibits/A.xml", true},   {u"./Exhibits/A.xml", true}, {u"../Exhibits/A.xml", false},
        {u"Exhibits/../../A.xml", false}, {u"/etc/A.xml", false},  {u"\\Exhibits\\A.xml", false},
    };
    for (Case const& test : cases)
    {
        // Emptied for each row so that the count at the end of the row covers its own calls alone.
        mErrors.reports.clear();
        bool const settingAccepted = mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(test.name));
        EXPECT_EQ(settingAccepted, test.accepted);
        // Makes sure that the instance exists with a good setting file whether or not the row's
        // name was accepted, since the next two checks need an instance to work on.
        mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
        ZKURefCountedPtr<IZKPropertyMap> const animal = QXInstanceDataManagerTestEntity(7);
        // The same name is tried as a description, which the manager gets from the resources'
        // getDescriptionName. The entity is refused as a whole if the name is.
        animal->setProperty(kDescriptionNameToken, ZKUnicodeString(test.name), kAllocBucketGeneral);
        EXPECT_EQ(mManager.addEntityInstance(ZKStringToken("Exhibit"), animal, false), test.accepted);
        // A setting file named into an instance later is held to the same root.
        EXPECT_EQ(mManager.setSettingFile(ZKStringToken("Exhibit"), ZKUnicodeStringToken(ZKUnicodeString(test.name))),
                  test.accepted);
        ZKURefCountedConstPtr<IZKPropertyMap> const instance =
            mManager.getSettingInstanceData(ZKIdentifier(ZKStringToken("Exhibit")));
        // A refused name leaves the earlier setting file in place. An accepted one is stored as
        // written, so the name with the leading dot segment keeps it.
        EXPECT_EQ(instance->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr(),
                  ZKUnicodeString(test.accepted ? test.name : u"Exhibits/A.xml"));
        // A refused name is tried three times, as a new instance's file, as a description and as a
        // replacement file, and each refusal makes one report.
        EXPECT_EQ(mErrors.reports.size(), test.accepted ? 0u : 3u);
    }
    mErrors.reports.clear();
    // The name itself is acceptable here, so the refusal and its report can only come from the
    // unknown instance.
    EXPECT_FALSE(mManager.setSettingFile(ZKStringToken("Unknown"), ZKUnicodeStringToken(ZKUnicodeString(u"A.xml"))));
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(QXInstanceDataManagerTest, StartingInstancesGetFreshGUIDsEveryTime)
{
    // The entity in the starting file has GUID 5, and the checks below look for that number being
    // replaced.
    mResources.startingInstances = QXInstanceDataManagerTestSavedForm({"SampleExhibit", "Gallery_Repository"}, {{"SampleExhibit", {5}}});

    ASSERT_TRUE(mManager.loadGameStartingInstancesConfig());
    std::vector<unsigned int> const first = guids("SampleExhibit");
    // Loading a second time draws from the same generator, so the new entity can't be given the
    // number that the first load used.
    ASSERT_TRUE(mManager.loadGameStartingInstancesConfig());
    std::vector<unsigned int> const second = guids("SampleExhibit");

    ASSERT_EQ(first.size(), 1u);
    // Still one entity: the second load replaces the first load's instances and doesn't add to
    // them.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0], 5u);
    EXPECT_NE(first[0], second[0]);
    // The file's own entity keeps its GUID: the instances hold copies.
    ZKURefCountedPtr<IZKPropertyMap> const list = ZKAPropertyMapList::elementMap(
        *mResources.startingInstances->getPropertyVector(kSettingEntityInstancesToken, nullptr)->getTypeValuePair(0));
    EXPECT_EQ(QXInstanceDataManagerTestGUIDs(list->getPropertyVector(kEntitiesToken, nullptr).get()), std::vector<unsigned int>{5});
    EXPECT_TRUE(mErrors.reports.empty());

    // The fake resources now return null for the starting file, so the load fails with false and
    // one report.
    mResources.startingInstances = nullptr;
    EXPECT_FALSE(mManager.loadGameStartingInstancesConfig());
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

// The starting file is a cached resource that every new game reads again: what one game's instance
// is given stays in that game.
TEST_F(QXInstanceDataManagerTest, ANewGameAfterAChangedInstanceSeesTheStartingSettingFile)
{
    mResources.startingInstances = QXInstanceDataManagerTestSavedForm({"SampleExhibit"}, {});
    ZKStringToken const exhibit("SampleExhibit");
    // Points at the entry inside the served file, so the property set next becomes part of what a
    // load reads, and a later check can see whether the manager wrote to it.
    ZKURefCountedPtr<IZKPropertyMap> const starting = ZKAPropertyMapList::findMap(
        mResources.startingInstances->getPropertyVector(kSettingInstancesToken, nullptr).get(), kInstanceNameToken,
        exhibit);
    starting->setProperty(kSettingToken, ZKUnicodeStringToken(ZKUnicodeString(u"Exhibit/Start.xml")),
                          kAllocBucketGeneral);
    // Looks the instance up again on each call, because a load replaces it and a kept pointer
    // would go on showing the old one. A missing instance gives an empty name, which fails the
    // comparison and doesn't crash the test.
    auto const settingFile = [this, &exhibit]
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const instance = mManager.getSettingInstanceData(ZKIdentifier(exhibit));
        return instance ? instance->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr()
                        : ZKUnicodeString();
    };

    ASSERT_TRUE(mManager.loadGameStartingInstancesConfig());
    // If the instance shared its map with the starting file, this call would write Changed.xml
    // into the file, and the next load would read that back.
    ASSERT_TRUE(mManager.setSettingFile(exhibit, ZKUnicodeStringToken(ZKUnicodeString(u"Exhibit/Changed.xml"))));
    EXPECT_EQ(settingFile(), ZKUnicodeString(u"Exhibit/Changed.xml"));
    ASSERT_TRUE(mManager.loadGameStartingInstancesConfig());

    EXPECT_EQ(settingFile(), ZKUnicodeString(u"Exhibit/Start.xml"));
    // Reads the file's entry itself, so a write that reached it shows even if the load had hidden
    // it.
    EXPECT_EQ(starting->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr(),
              ZKUnicodeString(u"Exhibit/Start.xml"));
    EXPECT_TRUE(mErrors.reports.empty());
}

// A save from before the viewing pen existed gets the starting file's pen, as its own copy: the
// setting file named into it later leaves the starting file as it was.
TEST_F(QXInstanceDataManagerTest, ASaveWithoutTheViewingPenGetsTheStartingOneOnLoad)
{
    // SampleExhibit is there to show that a load takes only the missing pen from this file and not
    // its other instances.
    mResources.startingInstances =
        QXInstanceDataManagerTestSavedForm({"SampleExhibit", "UI_Animal_Viewing_Pen"}, {{"SampleExhibit", {5}}});
    ZKURefCountedPtr<IZKPropertyMap> const startingPen = ZKAPropertyMapList::findMap(
        mResources.startingInstances->getPropertyVector(kSettingInstancesToken, nullptr).get(), kInstanceNameToken,
        ZKStringToken("UI_Animal_Viewing_Pen"));
    startingPen->setProperty(kSettingToken, ZKUnicodeStringToken(ZKUnicodeString(u"Pen/Pen.xml")), kAllocBucketGeneral);
    ZKIdentifier const pen(ZKStringToken("UI_Animal_Viewing_Pen"));

    // The saved form is a temporary that the test lets go of when this statement ends, so the
    // manager has to hold its own references to whatever it keeps.
    mManager.loadFromPropertyMap(*QXInstanceDataManagerTestSavedForm({"Exhibit"}, {{"Exhibit", {7}}}),
                                 QXInstanceDataManager::kFirstSavedVersion);
    ZKURefCountedConstPtr<IZKPropertyMap> const loaded = mManager.getSettingInstanceData(pen);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr(),
              ZKUnicodeString(u"Pen/Pen.xml"));
    EXPECT_FALSE(mManager.getSettingInstanceData(ZKIdentifier(ZKStringToken("SampleExhibit"))))
        << "only the pen comes from the starting file";
    // Changes the manager's pen, then reads the starting file's entry through the pointer taken
    // before the load. Different names in the two show that the pen was copied.
    ASSERT_TRUE(mManager.setSettingFile(pen.getToken(), ZKUnicodeStringToken(ZKUnicodeString(u"Pen/Other.xml"))));
    EXPECT_EQ(startingPen->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr(),
              ZKUnicodeString(u"Pen/Pen.xml"));
    // Neither the save nor the starting file has an entity list for the pen, yet it has to accept
    // an entity like any other instance.
    mManager.addEntityInstance(pen.getToken(), QXInstanceDataManagerTestEntity(9));
    EXPECT_EQ(QXInstanceDataManagerTestGUIDs(mManager.getEntitiesForSettingInstance(pen.getToken()).get()),
              (std::vector<unsigned int>{9}));
    EXPECT_TRUE(mErrors.reports.empty());
}

// A save from before the tutorial hub's place existed gets it from the starting file too, beside a
// pen it already holds.
TEST_F(QXInstanceDataManagerTest, ASaveWithoutTheTutorialHubsPlaceGetsTheStartingOneOnLoad)
{
    mResources.startingInstances = QXInstanceDataManagerTestSavedForm(
        {"SampleExhibit", "UI_Animal_Viewing_Pen", "UI_Tutorial_Hub"}, {{"SampleExhibit", {5}}});
    ZKURefCountedPtr<IZKPropertyMap> const startingPlace = ZKAPropertyMapList::findMap(
        mResources.startingInstances->getPropertyVector(kSettingInstancesToken, nullptr).get(), kInstanceNameToken,
        ZKStringToken("UI_Tutorial_Hub"));
    startingPlace->setProperty(kSettingToken, ZKUnicodeStringToken(ZKUnicodeString(u"Pen/Pen.xml")),
                               kAllocBucketGeneral);
    // Gives the starting pen a setting file that the saved pen lacks. This difference lets the
    // last check tell which of the two the manager kept.
    ZKAPropertyMapList::findMap(mResources.startingInstances->getPropertyVector(kSettingInstancesToken, nullptr).get(),
                                kInstanceNameToken, ZKStringToken("UI_Animal_Viewing_Pen"))
        ->setProperty(kSettingToken, ZKUnicodeStringToken(ZKUnicodeString(u"Pen/Pen.xml")), kAllocBucketGeneral);

    // The save names the pen but not the hub, so the load has to decide for each of them
    // separately whether the starting file is needed.
    mManager.loadFromPropertyMap(*QXInstanceDataManagerTestSavedForm({"Exhibit", "UI_Animal_Viewing_Pen"},
                                                                     {{"Exhibit", {7}}}),
                                 QXInstanceDataManager::kFirstSavedVersion);
    // Asks by the manager's own id, which has to match the name UI_Tutorial_Hub used in the
    // starting file above.
    ZKURefCountedConstPtr<IZKPropertyMap> const loaded =
        mManager.getSettingInstanceData(ZKIdentifier(QXInstanceDataManager::getTutorialHubInstanceID()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr(),
              ZKUnicodeString(u"Pen/Pen.xml"));
    ZKURefCountedConstPtr<IZKPropertyMap> const pen =
        mManager.getSettingInstanceData(ZKIdentifier(QXInstanceDataManager::getAnimalViewingPenInstanceID()));
    ASSERT_TRUE(pen);
    // An empty setting file means that this is the saved pen; the starting one would show
    // Pen/Pen.xml.
    EXPECT_TRUE(pen->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()).getStr().empty())
        << "the saved pen is kept as it was";
    EXPECT_TRUE(mErrors.reports.empty());
}

// Noise a JPEG cannot shrink, or one flat colour.
ZKURefCountedPtr<IZKRTexture> QXInstanceDataManagerTestPicture(unsigned int size, bool noisy)
{
    // Held as a plain pointer while the pixels are set, because set belongs to the test texture;
    // the return statement wraps it in the counted pointer.
    auto* const picture = new PixelTexture(size, size);
    // A fixed seed gives the same noise on each run, so whether the picture fits doesn't vary
    // between runs.
    unsigned int state = 12345;
    for (unsigned int y = 0; y < size; ++y)
    {
        for (unsigned int x = 0; x < size; ++x)
        {
            // Unsigned arithmetic wraps on overflow by definition, and the generator relies on
            // that.
            state = state * 1103515245u + 12345u;
            // Takes the top byte because the low bits of such a generator repeat after short
            // periods, which would give a compressor a pattern to use.
            unsigned char const value = noisy ? static_cast<unsigned char>(state >> 24) : 128;
            // The three channels come from one value. For the flat picture, 128 gives 128, 218 and
            // 127 at each pixel.
            picture->set(x, y, value, static_cast<unsigned char>(value ^ 0x5a), static_cast<unsigned char>(~value));
        }
    }
    return picture;
}

TEST_F(QXInstanceDataManagerTest, ThumbnailThatFitsNoQualityIsDroppedWithAReportNeverCutShort)
{
    // A small flat picture compresses well, so it is stored; this also gives entity 7 the
    // thumbnail that the next call must not destroy.
    ASSERT_TRUE(mManager.setThumbnail(7, QXInstanceDataManagerTestPicture(32, false)));
    EXPECT_TRUE(hasThumbnail(7));
    EXPECT_TRUE(mErrors.reports.empty());

    // The noise is too large at every quality tried. For 7 the refusal has to leave the stored
    // thumbnail alone, and for 8 there must be none afterwards, not a partial one.
    EXPECT_FALSE(mManager.setThumbnail(7, QXInstanceDataManagerTestPicture(256, true)));
    EXPECT_FALSE(mManager.setThumbnail(8, QXInstanceDataManagerTestPicture(256, true)));
    EXPECT_TRUE(hasThumbnail(7)) << "the earlier thumbnail stays";
    EXPECT_FALSE(hasThumbnail(8));
    ASSERT_EQ(mErrors.reports.size(), 2u);
    // The report names the entity that lost its picture; the second report belongs to the second
    // refusal.
    EXPECT_NE(mErrors.reports[1].find("entity 8"), std::string::npos);
}

TEST_F(QXInstanceDataManagerTest, AnEntityInstancesThumbnailMovesIntoTheTextureMap)
{
    mManager.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
    ZKURefCountedPtr<IZKPropertyMap> const entity = QXInstanceDataManagerTestEntity(7);
    // Set before the entity is added, because adding is the step that takes the texture out of the
    // map.
    entity->setProperty(kThumbnailToken, QXInstanceDataManagerTestPicture(32, false), kAllocBucketGeneral);
    mManager.addEntityInstance(ZKStringToken("Exhibit"), entity);
    EXPECT_TRUE(mManager.hasThumbnail(7));
    // Reads the test's own map: the property is gone from it, so the texture lives in the texture
    // map alone and isn't kept twice.
    EXPECT_EQ(entity->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kThumbnailToken), nullptr);
    mManager.removeThumbnail(7);
    EXPECT_FALSE(mManager.hasThumbnail(7));

    // No resource is served under this name, so the load finds nothing. Entity 7 stays without a
    // thumbnail, and a missing picture isn't reported as an error.
    mManager.loadThumbnailAndMoveToTextureMap(ZKUResourceName(u"Thumbnails/Missing.jpg"), *entity);
    EXPECT_FALSE(mManager.hasThumbnail(7));
    EXPECT_TRUE(mErrors.reports.empty());
}

// The save game's block 2: written and read back by the real resource system in binary form, with
// the keys of the sample disc's keys file.
TEST(QXInstanceDataManagerBlockTest, InstancesRoundTripThroughTheSavedBlock)
{
    SampleDiscServices start;
    // Built from parts that start owns, so start has to be declared first and live longer.
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKPropertyKeyToTypeMap const& keyTypes = services.getPropertyKeyToTypeMap();
    QXInstanceDataManagerTestResources resources;
    ZKUGUIDGenerator guids(1000);
    QXInstanceDataManagerTestCodec codec;
    ZKJpegCompressorFactory jpeg;
    ZKASavableTextureMap thumbnails(codec, codec);
    RecordingErrorHandler errors;
    QXInstanceDataManager saved(resources, guids, services.getMessageHandler(), keyTypes, jpeg, thumbnails, errors);
    saved.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibits/A.xml"));
    saved.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(7));
    saved.addEntityInstance(ZKStringToken("Exhibit"), QXInstanceDataManagerTestEntity(9));
    // An instance with neither a setting file nor entities, to check that such a bare one also
    // survives the block; it is the second id counted below.
    saved.addNewSettingInstance(QXInstanceDataManager::getGalleryRepositoryInstanceID(), ZKUnicodeString());

    // The saver reaches the manager by this reference when the block is written, and the loader
    // below must use the same block constant to be given these bytes.
    ZKAPropertyMapGameDataSaver saver(kSaveBlockSettingManager, saved, services.getResourceSystem(),
                                      kPropertyMapSerializationBinary);
    Bytes const bytes = writeWith([&](IZKStreamWriter& w) { w.writeBlock(saver); }, 4096);

    // Has no instances before the read, so the ids and entities checked at the end come from the
    // bytes alone.
    QXInstanceDataManager loaded(resources, guids, services.getMessageHandler(), keyTypes, jpeg, thumbnails, errors);
    ZKAGameDataLoaderRegistry registry(true);
    registry.addLoader(new ZKAPropertyMapGameDataLoader(kSaveBlockSettingManager, loaded, services.getResourceSystem()));
    SaveBuffer buffer(bytes);
    ZKAStreamReader reader(buffer.stream());
    // The version is passed on to the manager's load, which takes nothing from a version below
    // this one.
    reader.readAllBlocks(registry, QXInstanceDataManager::kFirstSavedVersion);

    std::vector<ZKStringToken> ids;
    loaded.getListOfSettingInstancesIDs(ids);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(QXInstanceDataManagerTestGUIDs(loaded.getEntitiesForSettingInstance(ZKStringToken("Exhibit")).get()),
              (std::vector<unsigned int>{7, 9}));
    ZKURefCountedConstPtr<IZKPropertyMap> const exhibit =
        loaded.getSettingInstanceData(ZKIdentifier(ZKStringToken("Exhibit")));
    ASSERT_TRUE(exhibit);
    EXPECT_EQ(exhibit->getUnicodeStringToken(kSettingToken).getStr(), ZKUnicodeString(u"Exhibits/A.xml"));
    EXPECT_TRUE(errors.reports.empty());
}

// Build data goes to the current setting's record; its items are placed with the defaults only the
// first time the instance is placed.
class QXInstanceDataManagerBuildTest : public GameAppBusTest
{
protected:
    // The bus isn't among these members: mBus comes from the base fixture and so exists before the
    // manager and the entity manager that are built on it. The manager comes after the members it
    // is constructed from.
    QXInstanceDataManagerTestResources mResources;
    ZKUGUIDGenerator mGUIDs{1000};
    ZKPropertyKeyToTypeMap mKeyTypes;
    QXInstanceDataManagerTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    RecordingErrorHandler mErrors;
    QXInstanceDataManager mManager{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
    TestEntityMgr mEntities{mBus};
};

TEST_F(QXInstanceDataManagerBuildTest, BuildItemsArePlacedWithDefaultsOnlyTheFirstTime)
{
    ZKStringToken const exhibit("Exhibit");
    mManager.addNewSettingInstance(exhibit, ZKUnicodeString(u"Exhibits/A.xml"));
    ZKABuildData const slot(ZKStringToken("Slot"), 0, ZKUResourceName(u"Items/Tree.dsc"), 0, false, false);
    // No setting is current yet, so this build data has no record to go to and the lookup that
    // follows finds nothing. It isn't reported as an error.
    mManager.addBuildData(slot);
    EXPECT_EQ(mManager.getBuildData(0, ZKStringToken("Slot")), nullptr);
    // From here on, build data goes to Exhibit. The same slot is added again because the first
    // attempt wasn't kept for later.
    mManager.setCurrentSetting(exhibit);
    mManager.addBuildData(slot);
    ASSERT_NE(mManager.getBuildData(0, ZKStringToken("Slot")), nullptr);

    ZKURefCountedPtr<IZKPropertyMap> const bench = QXInstanceDataManagerTestNewMap();
    // The bench is the entity that the placing works on. It needs its building point property and
    // has to be in the world before placeBuildItems is called.
    bench->setProperty(kNameToken, ZKStringToken("Bench"), kAllocBucketGeneral);
    bench->setProperty(kGUIDToken, 4u, kAllocBucketGeneral);
    bench->setProperty(kBuildingPointToken, QXInstanceDataManagerTestNewMap(), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(bench));
    mEntities.adopt(entity);
    mEntities.addEntityToWorld(*entity);
    // Starts listening before the first placing and to this one message type, so the counts below
    // are counts of placed items.
    HeardMessages placed(mBus, {ZKAMsg::PlaceBuildItem});

    mManager.placeBuildItems(exhibit, mEntities);
    EXPECT_EQ(placed.types.size(), 1u);
    // The count stays at 1: the first call marked the instance as run, so the defaults aren't
    // placed again.
    mManager.placeBuildItems(exhibit, mEntities);
    EXPECT_EQ(placed.types.size(), 1u);
    // An unknown setting is skipped without a report.
    mManager.placeBuildItems(ZKStringToken("Unknown"), mEntities);
    // Saves in order to look at the mark itself. It is part of the instance's saved map, so it
    // goes with the instance into a save.
    ZKURefCountedPtr<IZKPropertyMap> const saved = QXInstanceDataManagerTestNewMap();
    mManager.saveToPropertyMap(*saved);
    ZKURefCountedPtr<IZKPropertyMap> const instance = ZKAPropertyMapList::elementMap(
        *saved->getPropertyVector(kSettingInstancesToken)->getTypeValuePair(0));
    EXPECT_TRUE(instance->getBool(kSettingHasBeenRunToken, false));

    // Checked only for making no report; what remains of the build data isn't looked at.
    mManager.removeBuildData(0);
    mManager.clearTransientBuildData();
    EXPECT_TRUE(mErrors.reports.empty());
}
