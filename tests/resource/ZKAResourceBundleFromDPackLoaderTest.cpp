/*
 * Checks the package loader from the caller's side: bundles are created, updateResourceLoading
 * reads their packages in turn, members are loaded from a mounted package, and bundles are given
 * back at different stages. The fixture lists the live bundles so that its destructor can destroy
 * those a test leaves over. One callback serves the bundles and records the order in which they
 * finish, which the tests compare with the order of creation. The result of an update says whether
 * packages remain to be read, not whether the last read went well.
 */
#include "resource/ZKAResourceBundleFromDPackLoader.h"
#include "BundleTestSupport.h"
#include "resource/IZKAResourceBundleLoadedCallback.h"
#include "resource/IZKUResourceBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Does not own the bundles: an entry stays after its bundle is destroyed, and from then on may
// only be compared, not dereferenced.
class RecordingCallback : public IZKAResourceBundleLoadedCallback
{
public:
    void bundleLoaded(IZKUResourceBundle* bundle) override { loaded.push_back(bundle); }

    std::vector<IZKUResourceBundle*> loaded;
};

class ZKAResourceBundleFromDPackLoaderTest : public BundleTest
{
protected:
    // The body runs before the members are destroyed, so mLoader still exists to take the bundles
    // back.
    ~ZKAResourceBundleFromDPackLoaderTest() override
    {
        for (IZKUResourceBundle* bundle : mBundles)
        {
            mLoader.destroy(bundle);
        }
    }

    IZKUResourceBundle* create(char16_t const* path)
    {
        mBundles.push_back(mLoader.create(ZKUnicodeString(path), ZKUnicodeString(path), &mCallback));
        return mBundles.back();
    }
    void destroy(IZKUResourceBundle* bundle)
    {
        // Without this the destructor would destroy the same bundle a second time.
        std::erase(mBundles, bundle);
        mLoader.destroy(bundle);
    }

    RecordingCallback mCallback;
    // Declared after mCallback and so destroyed before it; the callback outlives the loader that
    // was given it.
    ZKAResourceBundleFromDPackLoader mLoader{mFileSystem, mFileFactory, false, mErrors};
    std::vector<IZKUResourceBundle*> mBundles;
};

TEST_F(ZKAResourceBundleFromDPackLoaderTest, ReadsPackagesOneAtATimeInCreationOrder)
{
    EXPECT_FALSE(mLoader.updateResourceLoading()) << "nothing queued";
    for (char16_t const* path : {u"a.pkg", u"b.pkg", u"c.pkg"})
    {
        addPackage(path, {"member.xml"});
    }
    IZKUResourceBundle* a = create(u"a.pkg");
    IZKUResourceBundle* b = create(u"b.pkg");
    IZKUResourceBundle* c = create(u"c.pkg");

    std::vector<std::vector<IZKUResourceBundle*>> afterEachUpdate;
    // The update that reads the last package already returns false. With three packages the body
    // runs twice, for {a} and {a, b}, and the snapshot of {a, b, c} is taken after the loop.
    while (mLoader.updateResourceLoading())
    {
        afterEachUpdate.push_back(mCallback.loaded);
    }
    afterEachUpdate.push_back(mCallback.loaded);

    using Seen = std::vector<IZKUResourceBundle*>;
    EXPECT_EQ(afterEachUpdate, (std::vector<Seen>{{a}, {a, b}, {a, b, c}}));
    EXPECT_EQ(a->getLoadState(), IZKUResourceBundle::kCreated) << "the precacher sets the states";
}

TEST_F(ZKAResourceBundleFromDPackLoaderTest, LastMemberUnmountsThePackageAndKeepsTheResource)
{
    addPackage(u"one.pkg", {"config/only.xml"});
    IZKUResourceBundle* bundle = create(u"one.pkg");
    EXPECT_FALSE(mLoader.updateResourceLoading());
    ASSERT_TRUE(mFileSystem.fileExists(ZKUnicodeString(u"config/only.xml"))) << "mounted";

    mLoader.setupResourceLoadingFromBundle(bundle);
    ZKAResourceBundleFromDPackLoader::ResourceMap loaded;
    // False means that no member is left, not that the call failed: it has just loaded the only
    // one and put it in the map.
    EXPECT_FALSE(mLoader.loadNextResourcesFromBundle(bundle, mManager, mSKUs, loaded));

    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.begin()->first, key(u"config/only.xml"));
    EXPECT_FALSE(mFileSystem.fileExists(ZKUnicodeString(u"config/only.xml"))) << "unmounted";
    EXPECT_TRUE(cached(u"config/only.xml"));
    EXPECT_FALSE(mLoader.loadNextResourcesFromBundle(bundle, mManager, mSKUs, loaded)) << "no drive left";
    destroy(bundle);
}

TEST_F(ZKAResourceBundleFromDPackLoaderTest, UnreadablePackageIsReportedAndTheNextOneStillLoads)
{
    addPackage(u"good.pkg", {"good.xml"});
    IZKUResourceBundle* missing = create(u"missing.pkg");
    IZKUResourceBundle* good = create(u"good.pkg");

    // No package was added for missing.pkg, so this update fails it, reports one error and leaves
    // the callback uncalled.
    EXPECT_TRUE(mLoader.updateResourceLoading()) << "the next package is still to be read";
    EXPECT_EQ(missing->getLoadState(), IZKUResourceBundle::kFailed);
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"Package could not be read: missing.pkg"});
    EXPECT_FALSE(mLoader.updateResourceLoading());
    EXPECT_EQ(mCallback.loaded, std::vector<IZKUResourceBundle*>{good});
}

TEST_F(ZKAResourceBundleFromDPackLoaderTest, DestroyingBundlesAtEveryStageLeavesTheQueueSound)
{
    addPackage(u"a.pkg", {"a1.xml", "a2.xml"});
    addPackage(u"b.pkg", {"b.xml"});
    addPackage(u"c.pkg", {"c.xml"});
    IZKUResourceBundle* a = create(u"a.pkg");
    IZKUResourceBundle* b = create(u"b.pkg");
    IZKUResourceBundle* c = create(u"c.pkg");

    // With this setting the update leaves a unfinished, so it is destroyed in the middle of its
    // read. The next update goes on to b, and a never reaches the callback.
    mpLayer->completion = 2;
    EXPECT_TRUE(mLoader.updateResourceLoading()) << "a is being read";
    destroy(a);
    mpLayer->completion = 1;
    EXPECT_TRUE(mLoader.updateResourceLoading());
    EXPECT_EQ(mCallback.loaded, std::vector<IZKUResourceBundle*>{b});

    // None of b's members has been loaded yet, so its package is still mounted and destroy has to
    // unmount it.
    destroy(b);
    EXPECT_FALSE(mFileSystem.fileExists(ZKUnicodeString(u"b.xml")))
        << "a mounted package goes with its bundle";
    EXPECT_FALSE(mLoader.updateResourceLoading());
    EXPECT_EQ(mCallback.loaded, (std::vector<IZKUResourceBundle*>{b, c}));
}
} // namespace
