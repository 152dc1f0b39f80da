/*
 * Tests the handler that turns resource bundle messages into precacher calls, first alone and then
 * with the real precacher behind it. In the first part a recording precacher writes down the
 * calls, which shows the path the handler picked from the SKU folders and the locale, and what the
 * precaching mode lets through. In the second part a request sent by the messager travels through
 * handler, precacher and package loader, until a listener hears the post-load message. The
 * precacher advances only when a test calls its update.
 */
#include "resource/ZKAPrecacherMessageHandler.h"
#include "BundleTestSupport.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAPrecacher.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKANullMissingResourceLogger.h"
#include "resource/ZKAPrecacheMessager.h"
#include "resource/ZKAPrecacher.h"
#include "resource/ZKAResourceBundleFromDPackLoader.h"
#include "resource/ZKAResourceSystemState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The console's settings with the locale and precaching mode a test sets.
class LocaleSettings : public ZKAGameUserSettings
{
public:
    // Processing fills in the SKU list and the data/Wii/ folder from which search paths are built.
    // Both are empty after plain construction.
    LocaleSettings() { processConfiguration(false); }
    ZKIdentifier const& getLocale() const override { return locale; }
    int getPrecachingMode() const override { return precachingMode; }

    ZKIdentifier locale{ZKStringToken("US")};
    // Looked up at each call of getPrecachingMode, so a test can switch the mode while a handler
    // exists.
    int precachingMode = 1;
};

// Turns add, remove and notify calls into lines of text, so a test can compare a whole sequence in
// order. A request for a.pkg with a description and no minimum time becomes "notify a.pkg map 0".
class RecordingPrecacher : public IZKAPrecacher
{
public:
    void addResourceBundle(ZKUnicodeString id, ZKUnicodeString const& fileName) override
    {
        calls.push_back(u"add " + std::u16string(id.c_str()) + u" " + fileName.c_str());
    }
    void removeResourceBundle(ZKUnicodeString id) override
    {
        calls.push_back(u"remove " + std::u16string(id.c_str()));
    }
    void notifyAfterLoaded(ZKUnicodeStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> description,
                           float minimumSeconds) override
    {
        // Records only whether a description and a minimum time were given: 2.0 seconds and 0.1
        // seconds would both read as "min".
        calls.push_back(u"notify " + std::u16string(name.getStr().c_str()) +
                        (description ? u" map " : u" none ") + (minimumSeconds == 0.0f ? u"0" : u"min"));
    }
    bool update() override { return true; }
    bool loadResources() override { return false; }
    void unloadResources() override {}
    bool hasFailedBundles() const override { return false; }

    std::vector<std::u16string> calls;
};

class ZKAPrecacherMessageHandlerTest : public BundleTest
{
protected:
    static constexpr unsigned int kStoryBundleLoaded = 30001;

    ZKAPrecacherMessageHandlerTest()
    {
        // A post-load request names its message only by the token StoryBundleLoaded, so the type
        // needs both a registered name and a prototype from which the message can be made.
        registerTypes(kStoryBundleLoaded, {"StoryBundleLoaded"});
        ZKUMessageFactory::getMessageFactory()->registerMessagePrototype(
            kStoryBundleLoaded, new (kAllocBucketGeneral) ZKUnicodeStringTokenMessage(kStoryBundleLoaded));
    }
    void put(std::u16string const& path) { mDiscFiles.insert(path); }

    LocaleSettings mSettings;
    RecordingPrecacher mRecorder;
    ZKAPrecacheMessager mMessager{mBus};
};

// The SKU folders are tried in list order without the locale, and only then again with an
// underscore and the locale added. With DE, 00_Retail therefore wins over 00_Retail_DE. A package
// found in no folder is still passed on, with a path directly under data/Wii/.
TEST_F(ZKAPrecacherMessageHandlerTest, FindsThePackageInTheFirstSKUFolderWithoutThenWithTheLocale)
{
    struct Case
    {
        char const* locale;
        std::vector<std::u16string> files;
        std::u16string found;
    };
    // An empty found means that no folder matches and the fallback path is expected. The last row
    // shows that just seven characters of the locale reach the folder name: DEUTSCHLAND becomes
    // DEUTSCH.
    Case const cases[] = {
        {"US", {u"data/Wii/00_Retail/PropertyKeys.pkg"}, u"data/Wii/00_Retail/PropertyKeys.pkg"},
        {"US",
         {u"data/Wii/00_Retail/PropertyKeys.pkg", u"data/Wii/00_Retail_Wii_bin/PropertyKeys.pkg"},
         u"data/Wii/00_Retail_Wii_bin/PropertyKeys.pkg"},
        {"DE",
         {u"data/Wii/00_Retail_DE/PropertyKeys.pkg", u"data/Wii/00_Retail_Wii_DE/PropertyKeys.pkg"},
         u"data/Wii/00_Retail_Wii_DE/PropertyKeys.pkg"},
        {"DE",
         {u"data/Wii/00_Retail_DE/PropertyKeys.pkg", u"data/Wii/00_Retail/PropertyKeys.pkg"},
         u"data/Wii/00_Retail/PropertyKeys.pkg"},
        {"US", {u"data/Wii/00_Retail_DE/PropertyKeys.pkg"}, u""},
        {"DEUTSCHLAND",
         {u"data/Wii/00_Retail_DEUTSCH/PropertyKeys.pkg"},
         u"data/Wii/00_Retail_DEUTSCH/PropertyKeys.pkg"},
    };
    for (Case const& c : cases)
    {
        // Several rows share a locale, so the row index is added to tell them apart in a failure.
        SCOPED_TRACE(c.locale + std::to_string(&c - cases));
        mDiscFiles = {c.files.begin(), c.files.end()};
        mSettings.locale = ZKIdentifier(ZKStringToken(c.locale));
        RecordingPrecacher recorder;
        // Lives for one row only, so a single handler answers the message below. It is destroyed
        // before the recorder it reports to.
        ZKAPrecacherMessageHandler const handler(mBus, recorder, mSettings);
        mBus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, u"PropertyKeys.pkg"));
        std::vector<std::u16string> const expected = {
            u"add PropertyKeys.pkg " +
            (c.found.empty() ? std::u16string(u"data/Wii/PropertyKeys.pkg") : c.found)};
        EXPECT_EQ(recorder.calls, expected);
    }
}

TEST_F(ZKAPrecacherMessageHandlerTest, PrecachingModeZeroStillRegistersPostLoadMessages)
{
    put(u"data/Wii/00_Retail/a.pkg");
    mSettings.precachingMode = 0;
    ZKAPrecacherMessageHandler const handler(mBus, mRecorder, mSettings);
    mMessager.addResourceBundle(u"a.pkg", ZKStringToken("StoryBundleLoaded"));
    mMessager.removeResourceBundle(u"a.pkg");
    // a.pkg is on the disc, so the absent add line comes from the mode and not from a failed
    // search. The removal is dropped as well.
    EXPECT_EQ(mRecorder.calls, std::vector<std::u16string>{u"notify a.pkg map 0"});

    // The existing handler obeys the new mode, so the mode must be looked up as messages arrive
    // and not kept from construction.
    mSettings.precachingMode = 1;
    ZKURefCountedPtr<IZKPropertyMap> const timed = newMap();
    timed->setProperty(kResourceNameToken, ZKUnicodeString(u"a.pkg"), kAllocBucketGeneral);
    // The map gives a bundle name and a time but no message type, so the request reaches the
    // precacher without a description.
    timed->setProperty(kMinimumBlockingTimeToken, 2.0f, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::BlockUntilResourceBundleLoaded, timed));
    mMessager.removeResourceBundle(u"a.pkg");
    EXPECT_EQ(mRecorder.calls, (std::vector<std::u16string>{u"notify a.pkg map 0", u"notify a.pkg none min",
                                                            u"remove a.pkg"}));
}

// The whole road: message, package search, package read, members loaded, post-load message.
class ZKAPrecacherRoadTest : public ZKAPrecacherMessageHandlerTest
{
protected:
    ZKAPrecacherRoadTest()
    {
        mStory.subscribe(kStoryBundleLoaded);
        mStory.onMessage = [this](ZKUMessage const& message)
        {
            auto const& loaded = static_cast<ZKUnicodeStringTokenMessage const&>(message);
            mStoryBundles.emplace_back(loaded.getValue().getStr().c_str());
        };
    }
    // Frames until the story hears of a bundle, at most 10.
    int framesUntilStoryMessage()
    {
        int frames = 0;
        // The limit turns a message that never comes into a wrong frame count instead of an
        // endless loop.
        while (mStoryBundles.empty() && frames < 10)
        {
            mPrecacher.update();
            ++frames;
        }
        return frames;
    }

    ZKAResourceBundleFromDPackLoader mLoader{mFileSystem, mFileFactory, false, mErrors};
    ZKAResourceSystemState mState{mBus};
    ZKANullMissingResourceLogger mLogger;
    // Built from the loader, state and logger above and handed to the handler below, so this order
    // of declarations has to stay.
    ZKAPrecacher mPrecacher{mBus,    *ZKUMessageFactory::getMessageFactory(),
                            mLoader, mManager,
                            mSKUs,   mTimekeeper,
                            mLogger, mState,
                            mClock};
    ZKAPrecacherMessageHandler mHandler{mBus, mPrecacher, mSettings};
    LoggingListener mStory{"story", 0, mBus, mLog};
    std::vector<std::u16string> mStoryBundles;
};

TEST_F(ZKAPrecacherRoadTest, AddResourceBundleLoadsThePackageAndAnnouncesItWithItsName)
{
    addPackage(u"data/Wii/00_Retail/PropertyKeys.pkg", {"config/keys.xml"});
    mMessager.addResourceBundle(u"PropertyKeys.pkg", ZKStringToken("StoryBundleLoaded"));

    EXPECT_EQ(framesUntilStoryMessage(), 2) << "read and mounted, then loaded and announced";
    // The message carries the name that was requested, not the full path the handler found for it.
    EXPECT_EQ(mStoryBundles, std::vector<std::u16string>{u"PropertyKeys.pkg"});
    EXPECT_TRUE(cached(u"config/keys.xml"));
    EXPECT_FALSE(mPrecacher.hasFailedBundles());

    mBus.dispatchMessage(ZKUMessage(ZKAMsg::LogLoadedResourceBundles));
    EXPECT_EQ(mClock.debugLines,
              (std::vector<std::string>{"Currently Loaded Packfiles:\n",
                                        "Packfile: data/Wii/00_Retail/PropertyKeys.pkg\n"}));
}

TEST_F(ZKAPrecacherRoadTest, BundlesThatDoNotLoadStillGetTheirPostLoadMessage)
{
    // Listed on the disc but given no contents, so the search succeeds and the read fails.
    // Nowhere.pkg is not on the disc at all and gets the fallback path.
    mDiscFiles.insert(u"data/Wii/00_Retail/Unreadable.pkg");
    mMessager.addResourceBundle(u"Unreadable.pkg", ZKStringToken("StoryBundleLoaded"));
    mMessager.addResourceBundle(u"Nowhere.pkg", ZKStringToken("StoryBundleLoaded"));

    EXPECT_EQ(framesUntilStoryMessage(), 2) << "a package found nowhere is read, and fails, too";
    // The loop above stops at the first message. Post-load messages go out one per update, so the
    // second needs another frame.
    mPrecacher.update();
    EXPECT_EQ(mStoryBundles, (std::vector<std::u16string>{u"Unreadable.pkg", u"Nowhere.pkg"}));
    EXPECT_TRUE(mPrecacher.hasFailedBundles());
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"Package could not be read: data/Wii/00_Retail/Unreadable.pkg",
                                        "Package could not be read: data/Wii/Nowhere.pkg"}));
}
} // namespace
