/*
 * Tests the precacher's frame-by-frame loading against a scripted bundle factory and a clock that
 * moves only by the costs a test sets. An added bundle is created at once, mounted by a later
 * update, and then loaded member by member within a time budget per step. Post-load messages wait
 * until loading is quiet. The factory and the resource manager both push the same clock forward,
 * so member loads and evictions draw on one budget. The tests read the outcome from load states,
 * hold counts, call counters and the messages received.
 */
#include "resource/ZKAPrecacher.h"
#include "BundleTestSupport.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKUPropKeys.h"
#include "resource/IZKAMissingResourceLogger.h"
#include "resource/IZKAResourceBundleFactory.h"
#include "resource/IZKAResourceBundleLoadedCallback.h"
#include "resource/ZKAResourceBundle.h"
#include "resource/ZKAResourceSystemState.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// One member: the resources it yields and the milliseconds loading it takes.
struct FakeMember
{
    std::vector<std::u16string> resources;
    unsigned int milliseconds = 1;
};

// Packages mount one per update in creation order; each member load moves the clock on by its
// cost and yields fresh resources.
class FakeBundleFactory : public IZKAResourceBundleFactory
{
public:
    explicit FakeBundleFactory(ManualClockSal& clock) : mClock(clock) {}
    ~FakeBundleFactory() override
    {
        // Bundles that a test did not remove are freed here. The fixture declares the precacher
        // after the factory, so the precacher is already gone by then.
        for (auto& [bundle, package] : mPackages)
        {
            delete bundle;
        }
    }

    IZKUResourceBundle* create(ZKUnicodeString id, ZKUnicodeString const& fileName,
                               IZKAResourceBundleLoadedCallback* callback) override
    {
        auto* bundle = new ZKAResourceBundle(id, fileName, new IZKUResourceBundle::ResourceIDs);
        // Contents are looked up by file name, and a name that was never scripted yields a package
        // without members.
        mPackages[bundle] = Package{contents[fileName.c_str()], 0, callback, false};
        mQueue.push_back(bundle);
        mByID[id.c_str()] = bundle;
        return bundle;
    }
    void destroy(IZKUResourceBundle* bundle) override
    {
        // The bundle is taken out of the queue and both maps so that it can neither mount later
        // nor be found by state(). Its ID is read before the delete, because it belongs to the
        // bundle.
        std::erase(mQueue, bundle);
        mPackages.erase(bundle);
        destroyed.emplace_back(bundle->getBundleID().c_str());
        mByID.erase(bundle->getBundleID().c_str());
        delete bundle;
    }
    bool updateResourceLoading() override
    {
        if (!mQueue.empty())
        {
            IZKUResourceBundle* bundle = mQueue.front();
            // Taken off the queue before the callback, which reports the mount to whoever created
            // the bundle. The return value tells whether others still wait, so mounting the last
            // one already gives false.
            mQueue.erase(mQueue.begin());
            mPackages[bundle].callback->bundleLoaded(bundle);
        }
        return !mQueue.empty();
    }
    void setupResourceLoadingFromBundle(IZKUResourceBundle* bundle) override
    {
        // Loading starts from the first member. The lookup throws for a destroyed bundle, which
        // exposes a caller that still uses it.
        mPackages.at(bundle).cursor = 0;
    }
    bool loadNextResourcesFromBundle(IZKUResourceBundle* bundle, IZKUResourceManager&, IZKUSKUManager&,
                                     ResourceMap& resources) override
    {
        Package& package = mPackages.at(bundle);
        // at() throws past the last member, so loading from an empty package, or going on after
        // the false that came with the last member, does not pass unnoticed.
        FakeMember const& member = package.members.at(package.cursor++);
        // The cost is charged once the load is under way, so the precacher learns of it only
        // afterwards and a step can overrun its budget.
        mClock.now += member.milliseconds;
        ++membersLoaded;
        for (std::u16string const& name : member.resources)
        {
            ZKUnicodeString const path(name.c_str());
            // A new object is made even for a key that was loaded before, so bundles that share a
            // resource each bring their own copy.
            resources.insert(ZKUResourceKey(path, kResourceTypeXml), new TestResource(ZKUResourceName(path)));
        }
        return package.cursor < package.members.size();
    }

    // The bundle's load state, or -1 once it is destroyed.
    int state(std::u16string const& id) const
    {
        auto const found = mByID.find(id);
        return found != mByID.end() ? found->second->getLoadState() : -1;
    }

    std::map<std::u16string, std::vector<FakeMember>> contents;
    std::vector<std::u16string> destroyed;
    int membersLoaded = 0;

private:
    struct Package
    {
        std::vector<FakeMember> members;
        std::size_t cursor;
        IZKAResourceBundleLoadedCallback* callback;
        bool mounted;
    };

    ManualClockSal& mClock;
    std::map<IZKUResourceBundle*, Package> mPackages;
    std::vector<IZKUResourceBundle*> mQueue;
    std::map<std::u16string, IZKUResourceBundle*> mByID;
};

// Counts eviction and batch calls; timed eviction takes the time set and may not finish.
class EvictionRecordingManager : public NullResourceManager
{
public:
    explicit EvictionRecordingManager(ManualClockSal& clock) : mClock(clock) {}
    // The limit passed in is ignored. The time used and the result come from the fields, so a test
    // can eat up the budget or leave the eviction unfinished.
    bool timedEvict(unsigned int) override
    {
        ++timedEvictions;
        mClock.now += evictionMilliseconds;
        return evictionFinishes;
    }
    void evictUnusedResources() override { ++fullEvictions; }
    void notifyBatchLoadBegin(IZKUResourceBundle const&) override { ++batchesBegun; }
    void notifyBatchLoadEnd() override { ++batchesEnded; }

    unsigned int evictionMilliseconds = 0;
    bool evictionFinishes = true;
    int timedEvictions = 0;
    int fullEvictions = 0;
    int batchesBegun = 0;
    int batchesEnded = 0;

private:
    ManualClockSal& mClock;
};

class DeltaTimekeeper : public FakeTimekeeper
{
public:
    float getFrameDeltaInSeconds() const override { return delta; }
    // Counts towards the minimum time of post-load messages. At zero, no frame brings a waiting
    // message any closer.
    float delta = 0.0f;
};

class RecordingLogger : public IZKAMissingResourceLogger
{
public:
    void logMissingResource(ZKString const& line) override { lines.emplace_back(line.c_str()); }
    std::vector<std::string> lines;
};

class ZKAPrecacherTest : public BundleTest
{
protected:
    static constexpr unsigned int kBundleReady = 30000;

    ZKAPrecacherTest()
    {
        registerTypes(kBundleReady, {"BundleReady"});
        ZKUMessageFactory::getMessageFactory()->registerMessagePrototype(
            kBundleReady, new (kAllocBucketGeneral) ZKUnicodeStringTokenMessage(kBundleReady));
        mReady.subscribe(kBundleReady);
        mReady.onMessage = [this](ZKUMessage const& message)
        {
            auto const& ready = static_cast<ZKUnicodeStringTokenMessage const&>(message);
            mReadyNames.emplace_back(ready.getValue().getStr().c_str());
        };
    }

    // The ID serves as the file name too, which is how create() finds the scripted contents. They
    // must be stored first, because addResourceBundle creates the bundle straight away.
    void add(char16_t const* id, std::vector<FakeMember> members)
    {
        mFactory.contents[id] = std::move(members);
        mPrecacher.addResourceBundle(ZKUnicodeString(id), ZKUnicodeString(id));
    }
    // Describes the message as a map holding its registered type name and, as its value, the
    // bundle name. The precacher builds the BundleReady message from this, and mReady collects the
    // name.
    void notifyAfterLoaded(char16_t const* name, float minimumSeconds = 0.0f)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(ktypeToken, ZKStringToken("BundleReady"), kAllocBucketGeneral);
        description->setProperty(kUnicodeStringTokenValueToken, ZKUnicodeStringToken(name),
                                 kAllocBucketGeneral);
        mPrecacher.notifyAfterLoaded(ZKUnicodeStringToken(name), description, minimumSeconds);
    }
    // Members of cost ms each.
    static std::vector<FakeMember> members(int count, unsigned int ms)
    {
        return std::vector<FakeMember>(static_cast<std::size_t>(count), FakeMember{{}, ms});
    }
    void runUntilQuiet()
    {
        // loadResources returns true while work remains. The cap of 100 frames keeps loading that
        // never settles from hanging the test.
        for (int frame = 0; frame < 100 && mPrecacher.loadResources(); ++frame)
        {
        }
    }
    void setHomeMenu(bool open)
    {
        mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, open));
    }

    FakeBundleFactory mFactory{mClock};
    EvictionRecordingManager mRecordingManager{mClock};
    DeltaTimekeeper mDelta;
    RecordingLogger mLogger;
    ZKAResourceSystemState mSystemState{mBus};
    // Takes the factory, manager, timekeeper, logger and state declared above, so they have to be
    // built before it and destroyed after it.
    ZKAPrecacher mPrecacher{mBus,     *ZKUMessageFactory::getMessageFactory(),
                            mFactory, mRecordingManager,
                            mSKUs,    mDelta,
                            mLogger,  mSystemState,
                            mClock};
    LoggingListener mReady{"ready", 0, mBus, mLog};
    std::vector<std::u16string> mReadyNames;
};

TEST_F(ZKAPrecacherTest, BundlesPassThroughTheirStatesInCreationOrder)
{
    EXPECT_TRUE(mPrecacher.update()) << "nothing to do";
    add(u"a.pkg", members(2, 1));
    add(u"b.pkg", members(1, 1));
    std::vector<std::vector<int>> states;
    // State 0 waits for mounting, 1 is mounted and 2 is loaded. The first call mounts a.pkg, the
    // second loads its two members and mounts b.pkg, and the third loads b.pkg and returns false,
    // so the last row has to be recorded after the loop.
    do
    {
        states.push_back({mFactory.state(u"a.pkg"), mFactory.state(u"b.pkg")});
    } while (mPrecacher.loadResources());
    states.push_back({mFactory.state(u"a.pkg"), mFactory.state(u"b.pkg")});

    EXPECT_EQ(states, (std::vector<std::vector<int>>{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(mRecordingManager.batchesBegun, 2);
    // The loadResources calls began a batch for each bundle but ended none. Ending is left to
    // update(), and one end covers both.
    EXPECT_EQ(mRecordingManager.batchesEnded, 0);
    EXPECT_TRUE(mPrecacher.update());
    EXPECT_EQ(mRecordingManager.batchesEnded, 1) << "the batch closes once loading is quiet";
}

// A step starts another member as long as less than 85 ms are used, and finishes what it started.
// With 10 ms members, eight use 80 ms, so a ninth starts and ends at 90. After 40 ms of eviction,
// members start at 40, 50, 60, 70 and 80 ms, which makes five.
TEST_F(ZKAPrecacherTest, AStepLoadsWholeMembersUntilTheBudgetIsSpent)
{
    struct Case
    {
        char const* what;
        std::vector<unsigned int> costs;
        unsigned int evictionMilliseconds;
        int loadedInTheStep;
    };
    Case const cases[] = {
        {"even members", std::vector<unsigned int>(20, 10), 0, 9},
        {"a first member over the budget still loads", {200, 10}, 0, 1},
        {"84 ms spent still starts one more", {84, 1, 50}, 0, 2},
        {"85 ms spent starts none", {85, 1, 50}, 0, 1},
        {"eviction time counts against the budget", std::vector<unsigned int>(20, 10), 40, 5},
        {"eviction that used the budget leaves the first member", std::vector<unsigned int>(20, 10), 85, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<FakeMember> package;
        for (unsigned int cost : c.costs)
        {
            package.push_back({{}, cost});
        }
        // Gives each row its own ID, from pa to pf.
        std::u16string const id = u"p" + std::u16string(1, static_cast<char16_t>(u'a' + (&c - cases)));
        add(id.c_str(), package);
        // Mounts the package while eviction still costs nothing, so that only the measured step
        // below is charged.
        mPrecacher.update();
        // With the simulation stopped, the next update runs a timed eviction before it loads
        // members.
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::StopGameSimulation));
        mRecordingManager.evictionMilliseconds = c.evictionMilliseconds;
        int const before = mFactory.membersLoaded;
        mPrecacher.update();
        EXPECT_EQ(mFactory.membersLoaded - before, c.loadedInTheStep);
        // Restores what the next row starts from. The bundle is removed as well, or its remaining
        // members would use up that row's budget.
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::StartGameSimulation));
        mRecordingManager.evictionMilliseconds = 0;
        mPrecacher.removeResourceBundle(ZKUnicodeString(id.c_str()));
    }
}

TEST_F(ZKAPrecacherTest, UnfinishedEvictionAndTheHomeMenuHoldEverythingBack)
{
    add(u"a.pkg", members(3, 1));
    mPrecacher.update();
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::StopGameSimulation));
    mRecordingManager.evictionFinishes = false;
    // The package is mounted, but an eviction that reports itself unfinished keeps the step from
    // loading even one member.
    EXPECT_FALSE(mPrecacher.update());
    EXPECT_EQ(mFactory.membersLoaded, 0);

    setHomeMenu(true);
    int const evictions = mRecordingManager.timedEvictions;
    // Eviction could finish from here on, so the open menu alone accounts for the lack of
    // progress.
    mRecordingManager.evictionFinishes = true;
    EXPECT_FALSE(mPrecacher.update());
    EXPECT_FALSE(mPrecacher.update());
    EXPECT_EQ(mFactory.membersLoaded, 0);
    EXPECT_EQ(mRecordingManager.timedEvictions, evictions) << "nothing is evicted either";

    setHomeMenu(false);
    mPrecacher.update();
    // The held work resumes where it stood: three members of 1 ms fit into a single step.
    EXPECT_EQ(mFactory.membersLoaded, 3);
}

TEST_F(ZKAPrecacherTest, AResourceStaysHeldUntilEveryBundleListingItIsRemoved)
{
    // Five resources are produced under three keys: shared.xml once in each bundle, twice.xml in
    // two members of a.pkg, and only-a.xml once.
    add(u"a.pkg", {{{u"shared.xml", u"only-a.xml"}, 1}, {{u"twice.xml"}, 1}, {{u"twice.xml"}, 1}});
    add(u"b.pkg", {{{u"shared.xml"}, 1}});
    runUntilQuiet();
    ZKUResourceKey const shared = key(u"shared.xml");
    EXPECT_EQ(mPrecacher.getHoldCount(shared), 2u);
    EXPECT_EQ(mPrecacher.getHoldCount(key(u"twice.xml")), 2u) << "a key listed twice in one bundle";

    // The counter is static and runs on across tests, so only the difference counts. It is read
    // after loading to cover just what the removals free.
    int const destroyed = TestResource::sDestroyed;
    mPrecacher.removeResourceBundle(ZKUnicodeString(u"A.PKG"));
    // A miss must have no side effect either: an eviction here would push the count of full
    // evictions checked below past one.
    EXPECT_TRUE(mFactory.destroyed.empty()) << "ids compare with case";
    mPrecacher.removeResourceBundle(ZKUnicodeString(u"a.pkg"));
    EXPECT_EQ(mPrecacher.getHoldCount(shared), 1u);
    // Two listings gave two holds, so removing the one bundle has to take back both at once.
    EXPECT_EQ(mPrecacher.getHoldCount(key(u"twice.xml")), 0u);
    EXPECT_EQ(mPrecacher.getHoldCount(key(u"only-a.xml")), 0u);
    EXPECT_EQ(mRecordingManager.fullEvictions, 1) << "a running game evicts at once";

    mPrecacher.removeResourceBundle(ZKUnicodeString(u"b.pkg"));
    EXPECT_EQ(mPrecacher.getHoldCount(shared), 0u);
    EXPECT_EQ(TestResource::sDestroyed - destroyed, 3) << "only-a, twice, shared";
}

TEST_F(ZKAPrecacherTest, RemovingABundleWhileItLoadsStopsItsLoading)
{
    add(u"mounted.pkg", members(30, 10));
    add(u"queued.pkg", members(1, 1));
    mPrecacher.update();
    mPrecacher.update();
    // Thirty members of 10 ms cannot fit into one 85 ms step, so the bundle is caught halfway:
    // mounted, but not fully loaded.
    ASSERT_EQ(mFactory.state(u"mounted.pkg"), 1);
    int const loaded = mFactory.membersLoaded;

    mPrecacher.removeResourceBundle(ZKUnicodeString(u"mounted.pkg"));
    mPrecacher.removeResourceBundle(ZKUnicodeString(u"queued.pkg"));
    // If the precacher still used a removed bundle, the factory's lookups would throw during these
    // frames.
    runUntilQuiet();

    EXPECT_EQ(mFactory.membersLoaded, loaded);
    EXPECT_EQ(mFactory.destroyed, (std::vector<std::u16string>{u"mounted.pkg", u"queued.pkg"}));
}

TEST_F(ZKAPrecacherTest, PostLoadMessagesGoOutOnePerFrameOldestFirstAfterTheirMinimumTime)
{
    mDelta.delta = 0.5f;
    notifyAfterLoaded(u"first.pkg", 2.0f);
    notifyAfterLoaded(u"second.pkg");
    std::vector<bool> results;
    for (int frame = 0; frame < 6; ++frame)
    {
        results.push_back(mPrecacher.update());
    }
    // Half-second frames reach the two-second minimum on the fourth update, after 0.5, 1.0 and 1.5
    // seconds, and until then update returns false. The second message has no minimum of its own
    // but still waits behind the first.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(mReadyNames, (std::vector<std::u16string>{u"first.pkg", u"second.pkg"}));
}

TEST_F(ZKAPrecacherTest, PostLoadMessagesWaitForLoadingToGoQuiet)
{
    add(u"a.pkg", members(20, 10));
    // Requested before a.pkg is even mounted, so the message has to be held back through all of
    // the loading.
    notifyAfterLoaded(u"a.pkg");
    int frames = 0;
    while (mReadyNames.empty() && frames < 20)
    {
        mPrecacher.update();
        ++frames;
    }
    // Shows that the message did not overtake the loading: the bundle is complete by the time it
    // is heard.
    EXPECT_EQ(mFactory.state(u"a.pkg"), 2);
    EXPECT_EQ(mReadyNames, std::vector<std::u16string>{u"a.pkg"});
    EXPECT_EQ(frames, 4) << "mount, 9 members, 9 members, the last 2 and the message";
}

TEST_F(ZKAPrecacherTest, LogsItsBundlesToTheDebugOutputAndTheLogger)
{
    // Neither bundle is mounted in this test, so the listing covers bundles from the moment they
    // are added.
    add(u"data/Wii/00_Retail/a.pkg", {});
    std::u16string const longName(400, u'x');
    add(longName.c_str(), {});
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::LogLoadedResourceBundles));

    // A line is cut to 299 characters: 10 for the prefix, 288 of the name and 1 for the newline,
    // which leaves the last of 300 for the terminator. The newline survives even though the name
    // is cut.
    std::string const cut = "Packfile: " + std::string(300 - 12, 'x') + "\n";
    EXPECT_EQ(mClock.debugLines, (std::vector<std::string>{"Currently Loaded Packfiles:\n",
                                                           "Packfile: data/Wii/00_Retail/a.pkg\n", cut}));
    // The logger gets the same bundle lines, but a closing End line in place of the heading.
    EXPECT_EQ(mLogger.lines,
              (std::vector<std::string>{"Packfile: data/Wii/00_Retail/a.pkg\n", cut, "End\n"}));
}
} // namespace
