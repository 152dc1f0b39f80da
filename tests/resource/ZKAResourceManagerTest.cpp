/*
 * Runs the resource manager against two fake drives, one with loose files and one standing for a
 * package, to check how a requested name becomes a loaded object. The name is normalised or
 * refused, looked up in the cache, completed with an extension if it has none, searched for on the
 * drives and read by the loader registered for its type. The cache takes the object only if the
 * load succeeds and the caller asked for caching. Later tests cover what surrounds that path:
 * eviction, material redirects, the record of files read outside packages, and entity
 * descriptions.
 */
#include "resource/ZKAResourceManager.h"
#include "ResourceMessageTest.h"
#include "ResourceTestSupport.h"
#include "core/file/ZKAFileSystem.h"
#include "core/file/ZKUSynchronousFileFactory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceBundle.h"
#include "resource/ZKAResourceCache.h"
#include "resource/ZKAResourceEventStats.h"
#include "resource/ZKASKUManager.h"
#include "resource/ZKEntityPrecacheData.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Every file of a property-map type loads as the one map the test prepared.
class TableLoader : public ZKUResourceLoader
{
public:
    // The extension registered here is the one added to names that have none, which is how
    // "Objects\\Panda" reaches objects/panda.pmp further down.
    TableLoader() : ZKUResourceLoader(kAllocBucketGeneral) { addSupportedExtension(ZKUnicodeString(u"pmp")); }
    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, IZKUSynchronousFile&,
                                             IZKUResourceFactory&, IZKUResourceManager const&,
                                             eAllocBucket) const override
    {
        // The file must exist for the load to get this far, but its contents are ignored.
        return table;
    }

    // Null until a test sets it, which must happen before the first load of a property map.
    ZKURefCountedPtr<IZKPropertyMap> table;
};

// Stands in for a bundle at the start of a batch. The id doubles as the file name, and the load
// state is fixed, so setting it has no effect.
class TestBundle : public IZKUResourceBundle
{
public:
    explicit TestBundle(char16_t const* id) : mID(id) {}
    ZKUnicodeString const& getFilename() const override { return mID; }
    ZKUnicodeString const& getBundleID() const override { return mID; }
    ResourceIDs& getResourceIDs() override { return mIDs; }
    void addResourceID(ZKUResourceKey const& key) override { mIDs.push_back(key); }
    LoadState getLoadState() const override { return kCreated; }
    void setLoadState(LoadState) override {}

private:
    ZKUnicodeString mID;
    ResourceIDs mIDs;
};

IZKUSKUManager::StringList consoleSKUs()
{
    // A variant puts one of these SKUs in front of the path and one before the file name, so three
    // SKUs give 3 x 3 = 9 variants. The plain 00_Retail stands last, and loose() builds the
    // variant that uses it in both places.
    IZKUSKUManager::StringList skus;
    for (char16_t const* sku : {u"00_Retail_Wii_bin", u"00_Retail_Wii", u"00_Retail"})
    {
        skus.emplace_back(sku);
    }
    return skus;
}

// The loose file of a name, under the last SKU variant tried.
std::u16string loose(std::u16string const& name)
{
    // config/ui.xml becomes 00_retail/config/00_retail/ui.xml. Without a slash rfind returns npos,
    // and npos + 1 wraps to 0: the folder part is then empty and the whole name follows, so x.xml
    // becomes 00_retail/00_retail/x.xml.
    std::size_t const slash = name.rfind(u'/');
    return u"00_retail/" + name.substr(0, slash + 1) + u"00_retail/" + name.substr(slash + 1);
}

class ZKAResourceManagerTest : public ResourceMessageTest
{
protected:
    ZKAResourceManagerTest()
    {
        // The file system takes over a mounted drive; a test that dismounts one has to delete it
        // itself.
        mFileSystem.mountDrive(mpDirectory);
        mFileSystem.mountDrive(mpPackage);
        // The manager takes over the loader. Its extension order, xml before pmp, decides which
        // file a name without an extension finds.
        mManager.registerResourceType(kResourceTypeXml, new TestLoader({u"xml", u"pmp"}),
                                      new TestResourceFactory);
    }

    ZKURefCountedConstPtr<TestResource> load(char16_t const* name, bool useCache = true,
                                             ZKUResourceType type = kResourceTypeXml)
    {
        return mManager.loadTypedConst<TestResource>(ZKUResourceName(name), useCache, type);
    }
    std::string text(char16_t const* name, bool useCache = true, ZKUResourceType type = kResourceTypeXml)
    {
        ZKURefCountedConstPtr<TestResource> const resource = load(name, useCache, type);
        // The marker keeps a failed load apart from a file with no text.
        return resource ? resource->text : "<null>";
    }
    // Equal sums before and after a load show that it reached neither drive.
    int driveCalls() const { return mpDirectory->calls() + mpPackage->calls(); }

    ZKUSynchronousFileFactory mFileFactory;
    ZKAFileSystem mFileSystem{mFileFactory};
    TestDrive* mpDirectory = new TestDrive(false);
    // Names are looked up here as they stand, without the SKU folders that are tried on the
    // directory drive.
    TestDrive* mpPackage = new TestDrive(true);
    ZKASKUManager mSKUs{ZKUnicodeString(u"00_Retail"), consoleSKUs()};
    RecordingReportWriter mWriter;
    ZKAResourceEventStats mStats{mWriter, false};
    FakeTimekeeper mTimekeeper;
    SteppingClockSal mClock;
    // Declared last because it is built from the members above, and so destroyed before them.
    ZKAResourceManager mManager{mFileSystem, mStats, mSKUs, mBus, mTimekeeper, mClock, mErrors};
};

TEST_F(ZKAResourceManagerTest, SpellingsOfOneFileShareOneCachedObjectAndAHitTouchesNoDrive)
{
    mpDirectory->files[loose(u"config/ui.xml")] = "ui";

    // The leading slash and the capitals are gone before the cache key is formed, so the second
    // spelling finds the entry made by the first: one miss, one hit, one load.
    ZKURefCountedConstPtr<TestResource> const first = load(u"/Config/UI.xml");
    int const calls = driveCalls();
    ZKURefCountedConstPtr<TestResource> const second = load(u"config/ui.xml");

    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "ui");
    EXPECT_EQ(first, second);
    EXPECT_EQ(driveCalls(), calls);
    EXPECT_EQ(mStats.getCacheHits(), 1u);
    EXPECT_EQ(mStats.getCacheMisses(), 1u);
    EXPECT_EQ(mStats.getTotalLoads(), 1u);
}

TEST_F(ZKAResourceManagerTest, ASecondLoadByTheSameNameHitsAndAfterEvictionReadsTheFileAgain)
{
    mpDirectory->files[loose(u"config/ui.xml")] = "ui";
    ZKURefCountedConstPtr<TestResource> first = load(u"Config/UI.xml");
    int const calls = driveCalls();
    EXPECT_EQ(load(u"Config/UI.xml"), first);
    EXPECT_EQ(driveCalls(), calls);
    EXPECT_EQ(mStats.getCacheHits(), 1u);

    // As long as this pointer is held the eviction has to keep the entry, and the next load would
    // be another hit instead of a second read.
    first = nullptr;
    mManager.evictUnusedResources();
    ZKURefCountedConstPtr<TestResource> const again = load(u"Config/UI.xml");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "ui");
    EXPECT_GT(driveCalls(), calls);
    EXPECT_EQ(mStats.getCacheHits(), 1u);
    EXPECT_EQ(mStats.getCacheMisses(), 2u);
    EXPECT_EQ(mStats.getTotalLoads(), 2u);
}

TEST_F(ZKAResourceManagerTest, NamesThatCouldLeaveTheRootAreRefusedWithoutTouchingADrive)
{
    mpDirectory->files[loose(u"x.xml")] = "x";
    // A ".." folder is refused wherever it stands and with either separator or a mixture of both.
    // That includes config/../x.xml, which would resolve to a name inside the root whose file
    // exists. Names with nothing left to look up, such as "/", are refused as well.
    for (char16_t const* name : {u"", u"/", u"config/../x.xml", u"../x.xml", u"config\\..\\x.xml",
                                 u"..\\x.xml", u"config/..", u"..", u"config/..\\x.xml"})
    {
        EXPECT_FALSE(load(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    }
    EXPECT_EQ(driveCalls(), 0);
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);
}

TEST_F(ZKAResourceManagerTest, DotFoldersAreDropped)
{
    mpDirectory->files[loose(u"config/x.xml")] = "x";
    EXPECT_EQ(text(u"config/./x.xml"), "x");
    EXPECT_EQ(text(u"./config/./x.xml"), "x");
    EXPECT_EQ(mpDirectory->opened.size(), 1u) << "both spell the cached config/x.xml";
}

TEST_F(ZKAResourceManagerTest, NameWithoutExtensionIsCompletedInTheLoadersOrder)
{
    // config/a exists only as pmp, so it is found after xml has failed. config/b exists as both,
    // and xml wins because the loader lists it first.
    mpDirectory->files[loose(u"config/a.pmp")] = "a.pmp";
    mpDirectory->files[loose(u"config/b.pmp")] = "b.pmp";
    mpDirectory->files[loose(u"config/b.xml")] = "b.xml";
    mpDirectory->files[loose(u"con.fig/c.xml")] = "c.xml";

    EXPECT_EQ(text(u"config/a"), "a.pmp");
    EXPECT_EQ(text(u"config/b"), "b.xml");
    EXPECT_EQ(text(u"con.fig/c"), "<null>") << "a dot in a folder counts as an extension";
}

TEST_F(ZKAResourceManagerTest, PackageMemberBeatsALooseFile)
{
    // By extension order alone the loose xml would win. The packaged pmp is found because the
    // search tries both extensions in the package before it turns to loose files.
    mpDirectory->files[loose(u"config/ui.xml")] = "loose";
    mpPackage->files[u"config/ui.pmp"] = "packaged";

    EXPECT_EQ(text(u"config/ui"), "packaged");
}

TEST_F(ZKAResourceManagerTest, MissCostsOneTestPerVariantAndExtensionAndIsRetried)
{
    // Two extensions cost 2 tests on the package and 2 x 9 = 18 on the directory. The miss itself
    // is not remembered, so the file added below is found by the next load.
    EXPECT_FALSE(load(u"config/none"));
    EXPECT_EQ(mpPackage->existenceTests, 2) << "each extension once, as it stands";
    EXPECT_EQ(mpDirectory->existenceTests, 18) << "nine SKU variants per extension";
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);

    mpDirectory->files[loose(u"config/none.pmp")] = "late";
    EXPECT_EQ(text(u"config/none"), "late");
}

TEST_F(ZKAResourceManagerTest, WithoutTheCacheEveryLoadReadsTheFile)
{
    mpPackage->files[u"config/ui.xml"] = "ui";

    // With caching off the manager neither asks the cache nor stores into it, hence two distinct
    // objects, two opened files and no recorded query.
    ZKURefCountedConstPtr<TestResource> const first = load(u"config/ui.xml", false);
    ZKURefCountedConstPtr<TestResource> const second = load(u"config/ui.xml", false);

    EXPECT_NE(first, second);
    EXPECT_EQ(mpPackage->opened.size(), 2u);
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);
    EXPECT_EQ(mStats.getCacheQueries(), 0u);
}

TEST_F(ZKAResourceManagerTest, FirstRegisteredLoaderStays)
{
    // The second loader lists its extensions in the opposite order, so finding b.xml shows that
    // the first one still serves the type. The refused loader is destroyed by the manager, so a
    // caller must not use its pointer after registering.
    bool destroyed = false;
    mManager.registerResourceType(kResourceTypeXml, new TestLoader({u"pmp", u"xml"}, &destroyed),
                                  new TestResourceFactory);
    mpPackage->files[u"config/b.pmp"] = "b.pmp";
    mpPackage->files[u"config/b.xml"] = "b.xml";

    EXPECT_TRUE(destroyed);
    EXPECT_EQ(text(u"config/b"), "b.xml");
}

TEST_F(ZKAResourceManagerTest, LoaderFailureIsNeitherCachedNorCounted)
{
    // This text makes the test loader fail. A failure leaves no entry behind, so the second call
    // opens the file again, and neither attempt counts as a load.
    mpPackage->files[u"config/bad.xml"] = "broken";

    EXPECT_FALSE(load(u"config/bad.xml"));
    EXPECT_FALSE(load(u"config/bad.xml"));
    EXPECT_EQ(mpPackage->opened.size(), 2u);
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);
    EXPECT_EQ(mStats.getTotalLoads(), 0u);
}

TEST_F(ZKAResourceManagerTest, UnregisteredTypeFindsNothing)
{
    // The file is present, but no loader is registered for kResourceTypeFx, so the three calls
    // below give up before they ask a drive.
    mpPackage->files[u"effects/a.fx"] = "fx";
    ZKUnicodeString path;
    EXPECT_FALSE(load(u"effects/a.fx", true, kResourceTypeFx));
    EXPECT_FALSE(mManager.doesResourceExist(ZKUResourceName(u"effects/a.fx"), true, kResourceTypeFx));
    EXPECT_FALSE(mManager.getFilename(path, ZKUResourceName(u"effects/a.fx"), kResourceTypeFx));
    EXPECT_EQ(driveCalls(), 0);
}

TEST_F(ZKAResourceManagerTest, NameTooLongForItsVariantsIsRefused)
{
    // The longest SKU variant adds two folders of 17 characters and their separators.
    std::u16string const fits = u"long/" + std::u16string(255 - 36 - 5 - 4, u'n') + u".xml";
    // The longest path may have 255 characters. Taking off 36 for the SKU folders, 5 for "long/"
    // and 4 for ".xml" leaves 210 letters, so the name has 5 + 210 + 4 = 219 and its longest
    // variant exactly 255.
    ASSERT_EQ(fits.size(), 219u);
    mpDirectory->files[loose(fits)] = "fits";
    EXPECT_EQ(text(fits.c_str()), "fits");

    int const calls = driveCalls();
    // One letter more gives a name of 220 and a longest variant of 256. The name is refused as a
    // whole, although the shorter 00_Retail variant would still fit in 240.
    std::u16string const tooLong = u"long/" + std::u16string(255 - 36 - 5 - 3, u'n') + u".xml";
    EXPECT_FALSE(load(tooLong.c_str()));
    // Here 5 + 211 = 216 characters would fit with the 36 for the folders, but the 4 kept for an
    // extension bring the longest path to 256.
    std::u16string const tooLongWithoutExtension = u"long/" + std::u16string(255 - 36 - 5 - 3, u'n');
    EXPECT_FALSE(load(tooLongWithoutExtension.c_str())) << "room for the longest extension is kept";
    EXPECT_EQ(driveCalls(), calls);
}

TEST_F(ZKAResourceManagerTest, FilenameAndExistence)
{
    mpDirectory->files[loose(u"config/ui.xml")] = "ui";
    ZKUnicodeString path;
    // The path handed back is the one on the drive, with the SKU folders and the completed
    // extension, not the name that was asked for.
    EXPECT_TRUE(mManager.getFilename(path, ZKUResourceName(u"Config/UI"), kResourceTypeXml));
    EXPECT_EQ(std::u16string(path.c_str()), loose(u"config/ui.xml"));
    EXPECT_FALSE(mManager.getFilename(path, ZKUResourceName(u"config/none"), kResourceTypeXml));

    // Held only by the cache once its package is gone.
    mpPackage->files[u"config/p.xml"] = "p";
    ASSERT_TRUE(load(u"config/p.xml"));
    mFileSystem.dismountDrive(mpPackage);
    // Dismounting gives the drive back, so the test has to own it from here on.
    std::unique_ptr<TestDrive> const package(mpPackage);
    // True lets the cache answer, and it still holds p.xml. With false in the next check only the
    // drives count, and the package is no longer among them.
    EXPECT_TRUE(mManager.doesResourceExist(ZKUResourceName(u"Config/P.xml"), true, kResourceTypeXml));
    EXPECT_FALSE(mManager.doesResourceExist(ZKUResourceName(u"config/p.xml"), false, kResourceTypeXml));
    EXPECT_TRUE(mManager.doesResourceExist(ZKUResourceName(u"config/ui.xml"), false, kResourceTypeXml));
}

TEST_F(ZKAResourceManagerTest, EvictionAndCollectionReachTheCache)
{
    mpPackage->files[u"config/a.xml"] = "a";
    mpPackage->files[u"config/b.xml"] = "b";
    load(u"config/a.xml");
    mManager.evictUnusedResources();
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);

    load(u"config/b.xml");
    // The timekeeper gives seconds. The collection at 1.0 finds b.xml unused and starts its timer;
    // the one at 1.2 is past the waiting period and drops it.
    mTimekeeper.seconds = 1.0f;
    mManager.garbageCollect();
    EXPECT_EQ(mManager.getResourceCache().numResources(), 1u);
    mTimekeeper.seconds = 1.2f;
    mManager.garbageCollect();
    EXPECT_EQ(mManager.getResourceCache().numResources(), 0u);
    EXPECT_EQ(mStats.getResidentCount(), 0u);
}

// The bundle's id selects the table: Zoo.pkg leads to materials/zoo.pmp. The end of a batch leaves
// its redirects in force, and only the next begin replaces them. No table exists for Other.pkg, so
// that batch starts with no redirects and the old material is read again.
TEST_F(ZKAResourceManagerTest, MaterialRedirectsLastFromOneBatchStartToTheNext)
{
    // The manager takes the loader over; the pointer is kept only to set its table, which is still
    // in time because no map has been loaded yet.
    auto* const tables = new TableLoader;
    mManager.registerResourceType(kResourceTypePMap, tables, new TestResourceFactory);
    mManager.registerResourceType(kResourceTypeMat, new TestLoader({u"zkmat"}), new TestResourceFactory);
    tables->table = newMap();
    {
        // A table holds a vector of maps, each with a from and a to name. Both are written without
        // an extension, yet the redirect applies to a request that ends in .zkmat.
        ZKURefCountedPtr<IZKPropertyVector> const entries(new (kAllocBucketGeneral) ZKPropertyVector);
        ZKURefCountedPtr<IZKPropertyMap> const entry = newMap();
        entry->setProperty(kFromToken, ZKUnicodeString(u"materials/oldmat"), kAllocBucketGeneral);
        entry->setProperty(kToToken, ZKUnicodeString(u"materials/newmat"), kAllocBucketGeneral);
        entries->addProperty(kPropertyType_propertymap, makeValue(entry));
        tables->table->setProperty(kRedirectionToken, entries, kAllocBucketGeneral);
    }
    mpPackage->files[u"materials/zoo.pmp"] = "table";
    mpPackage->files[u"materials/oldmat.zkmat"] = "old";
    mpPackage->files[u"materials/newmat.zkmat"] = "new";
    char16_t const* const material = u"materials/oldmat.zkmat";

    // Caching is off for these loads, so an object kept under the requested name cannot answer in
    // place of the redirect.
    EXPECT_EQ(text(material, false, kResourceTypeMat), "old") << "no batch has begun";
    mManager.notifyBatchLoadBegin(TestBundle(u"data/Wii/00_Retail/Zoo.pkg"));
    EXPECT_EQ(text(material, false, kResourceTypeMat), "new");
    EXPECT_EQ(text(u"materials/oldmat", false, kResourceTypeXml), "<null>")
        << "only materials are redirected";
    mManager.notifyBatchLoadEnd();
    EXPECT_EQ(text(material, false, kResourceTypeMat), "new");
    mManager.notifyBatchLoadBegin(TestBundle(u"data/Wii/00_Retail/Other.pkg"));
    EXPECT_EQ(text(material, false, kResourceTypeMat), "old");
}

TEST_F(ZKAResourceManagerTest, FilesReadOutsidePackagesAreLoggedAndListed)
{
    LoggingListener logger("log", 0, mBus, mLog);
    logger.subscribe(ZKAMsg::LogLoadedResourceBundles);
    // Only the directory drive gets the bus, so the read from the package is not announced by its
    // drive.
    mpDirectory->pBus = &mBus;
    mpDirectory->files[loose(u"config/ui.xml")] = "ui";
    mpPackage->files[u"config/packed.xml"] = "packed";

    load(u"config/packed.xml");
    load(u"config/ui.xml");
    // This message names no file. It must not add an entry to the report, whose five lines are the
    // heading and the four lines for ui.xml.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::UncachedFileLoadedFromDisk));

    EXPECT_EQ(mLog.size(), 2u);
    EXPECT_TRUE(mStats.reportMissingResources());
    ASSERT_GE(mWriter.lines.size(), 3u);
    EXPECT_EQ(mWriter.lines[1], "\t\t<Files Include=\"00_retail/config/00_retail/ui.xml\">\n");
    EXPECT_EQ(mWriter.lines[2], "\t\t\t<Type>xml</Type>\n");
    EXPECT_EQ(mWriter.lines.size(), 5u) << "one file listed";
}

TEST_F(ZKAResourceManagerTest, DescriptionNamesComeFromEitherKey)
{
    // The first key holds a string token and the second a Unicode string; both come back as the
    // same kind of resource name. A map with neither key gives an invalid name.
    ZKURefCountedPtr<IZKPropertyMap> const byToken = newMap();
    byToken->setProperty(kDescriptionToken, ZKStringToken("Objects/Panda.dsc"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const byName = newMap();
    byName->setProperty(kDescriptionNameToken, ZKUnicodeString(u"objects/koala.dsc"), kAllocBucketGeneral);

    EXPECT_EQ(mManager.getDescriptionName(*byToken), ZKUResourceName(u"Objects/Panda.dsc"));
    EXPECT_EQ(mManager.getDescriptionName(*byName), ZKUResourceName(u"objects/koala.dsc"));
    EXPECT_FALSE(mManager.getDescriptionName(*newMap()).isValid());

    EXPECT_FALSE(mManager.getDescriptionFromCreationData(*byToken)) << "no such description";
    // The caller owns the result. An object comes back even though no property-map loader is
    // registered here and no description can be loaded; its parts are then null.
    std::unique_ptr<ZKEntityPrecacheData> const data(mManager.precacheEntity(*byName));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->getEntityDescription());
    EXPECT_FALSE(data->getRenderModel());
}

TEST_F(ZKAResourceManagerTest, DescriptionIsFoundThroughThePropertyMapCache)
{
    auto* const tables = new TableLoader;
    tables->table = newMap();
    mManager.registerResourceType(kResourceTypePMap, tables, new TestResourceFactory);
    mpPackage->files[u"objects/panda.pmp"] = "description";
    ZKURefCountedPtr<IZKPropertyMap> const creation = newMap();
    // The name needs three repairs to find objects/panda.pmp: the backslash turned, the capitals
    // lowered and the extension added.
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects\\Panda"), kAllocBucketGeneral);

    // Compares pointers, not contents: both this lookup and the precache below must arrive at the
    // one map the loader returns.
    EXPECT_EQ(mManager.getDescriptionFromCreationData(*creation), tables->table);
    std::unique_ptr<ZKEntityPrecacheData> const data(mManager.precacheEntity(*creation));
    EXPECT_EQ(data->getEntityDescription(), tables->table);
    EXPECT_FALSE(data->getRenderModel()) << "the description names no model";
    mManager.clearPropertyCache();
}
} // namespace
