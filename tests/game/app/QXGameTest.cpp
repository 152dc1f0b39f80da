/*
 * Drives the game's frame loop with fakes and checks its pacing, the order of its steps, and its
 * answers to focus, menu, loading and exit messages. Every step slot points to a probe that writes
 * its name to one shared log, while the automation fake writes the label of each step run through
 * it, so the log shows the order of a frame. Time comes from a fake clock that moves when it is
 * read or when the game sleeps. The steps have to be set before a game is made from them.
 */
#include "game/app/QXGame.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SALWii.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/IQXAutomationSystem.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/FakeRALDevice.h"
#include "render/ZKRRenderer.h"
#include "resource/ZKAGameUserSettings.h"
#include "support/CountingResourceSystem.h"
#include "support/NullResourceManager.h"

#include "console/OS.h"
#include "console/SC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace
{
using Log = std::vector<std::string>;

// A system layer whose clock moves one millisecond at each reading and whose pump stops after a
// set number of turns; it records the clock at each pump.
class FakeClockSAL : public SALWii
{
public:
    // Each reading returns the current value and then moves the clock on, so a loop that waits by
    // polling the time does end. The counter is mutable because the method is const.
    unsigned int getCurrentTime() const override { return mNow++; }
    bool update() override
    {
        // The clock has already moved past the value it last returned, hence the minus one: after
        // a reading of 5, mNow is 6 and 5 is recorded.
        pumpTimes.push_back(mNow - 1);
        // The count drops before the test, so with pumpsLeft at 3 the pump answers true, true,
        // false and is called three times.
        return --pumpsLeft > 0;
    }

    mutable unsigned int mNow = 0;
    int pumpsLeft = 1000;
    std::vector<unsigned int> pumpTimes;
};

struct NamedStep : IZKUpdateable
{
    NamedStep(Log& log, char const* name) : log(log), name(name) {}
    void update() override { log.push_back(name); }
    Log& log;
    std::string name;
};

struct RecordingAutomation : IQXAutomationSystem
{
    explicit RecordingAutomation(Log& log) : log(log) {}
    void update() override { log.push_back("automation"); }
    void submitAutomationTests() override {}
    void updateSystemAndMeasureTime(IZKUpdateable& system, char const* label) override
    {
        // The label goes in before the system runs, so a probe's name directly follows its label.
        // A label with no name after it belongs to a system that isn't a probe.
        log.push_back(std::string("[") + label + "]");
        system.update();
    }
    void reccordFrameStartTime() override {}
    void runAutomatedScript(ZKStringToken const& script) override { scripts.push_back(script); }
    Log& log;
    std::vector<ZKStringToken> scripts;
};

class QXGameTest : public GameAppBusTest
{
protected:
    QXGameTest()
    {
        SAL::setInstance(&mSal);
        ResetShutdownHandler::initialize();
        char const* const names[] = {
            "physics", "attach",     "tasks",       "env",   "camera",   "delay",     "contact",  "input",
            "mesh",    "cumulative", "soundplayer", "sound", "emitters", "particles", "settings", "render"};
        // Pairs with names by index, sixteen of each. A step added to one list needs its partner
        // at the same place in the other, or the log will show wrong names.
        IZKUpdateable** slots[] = {&mSteps.physicsWorld,
                                   &mSteps.attachmentMgr,
                                   &mSteps.taskSystem,
                                   &mSteps.environmentalMgr,
                                   &mSteps.cameraMgr,
                                   &mSteps.delayTimer,
                                   &mSteps.soundContactMgr,
                                   &mSteps.inputInitializer,
                                   &mSteps.meshTransformModifier,
                                   &mSteps.cumulativeSizeSoundPlayer,
                                   &mSteps.soundPlayer,
                                   &mSteps.soundMgr,
                                   &mSteps.soundEmitterMgr,
                                   &mSteps.particleMgr,
                                   &mSteps.settingMgr,
                                   &mSteps.renderingSystem};
        for (size_t i = 0; i < std::size(names); ++i)
        {
            mProbes.emplace_back(mLog, names[i]);
        }
        // Addresses are taken only after all probes exist, because a growing vector moves its
        // elements and would leave earlier pointers dangling.
        for (size_t i = 0; i < std::size(slots); ++i)
        {
            *slots[i] = &mProbes[i];
        }
    }
    ~QXGameTest() override
    {
        // Both calls undo global state that would leak into the next test: a reset forced by a
        // test, and the pointer to mSal, which dies with the fixture.
        ResetShutdownHandler::initialize();
        SAL::setInstance(nullptr);
    }

    QXGame& makeGame(IZKAResourceSystem* resources)
    {
        // A game made earlier is destroyed before the new one is built, so games made here never
        // listen on the bus side by side. The returned reference is good until the next call.
        mGame.emplace(mArgs, mRealTime, mGameTime, resources, mStartTime, mAutomation, mMapFactory, mSteps);
        return *mGame;
    }
    void send(ZKUMessage const& message) { mBus.dispatchMessage(message); }

    FakeClockSAL mSal;
    Log mLog;
    std::vector<NamedStep> mProbes;
    QXGame::FrameSteps mSteps;
    QXStartupArgs mArgs;
    ZKTimeProvider mClock;
    ZKUTimekeeper mRealTime{mClock, 0};
    ZKUTimekeeper mGameTime{mClock, 0};
    unsigned int mStartTime = 0;
    RecordingAutomation mAutomation{mLog};
    ZKPropertyMapFactory mMapFactory;
    CountingResourceSystem mResources;
    // Declared last so that it is destroyed first, while the clock, steps, log and resources that
    // the game was given still exist.
    std::optional<QXGame> mGame;
};

// The fake clock moves on by the milliseconds the game sleeps.
FakeClockSAL* gSleepingSal = nullptr;
std::vector<unsigned int> gSleeps;
void advanceClock(OSTime ticks)
{
    // OS_TIMER_CLOCK / 1000 is the number of ticks in a millisecond; the division drops any part
    // of a millisecond left over.
    unsigned int const milliseconds = static_cast<unsigned int>(ticks / (OS_TIMER_CLOCK / 1000));
    gSleeps.push_back(milliseconds);
    gSleepingSal->mNow += milliseconds;
}

TEST_F(QXGameTest, FramesStartAtLeastTheCapApartAcrossAClockWrap)
{
    gSleepingSal = &mSal;
    OSStandInSleepHandler const previous = OSStandInSetSleepHandler(&advanceClock);
    // The second start lies 0x100, or 256, milliseconds below the point where the 32-bit clock
    // returns to zero.
    for (unsigned int start : {0u, 0xFFFFFF00u})
    {
        gSleeps.clear();
        mSal.mNow = start;
        mSal.pumpsLeft = 10;
        mSal.pumpTimes.clear();
        makeGame(&mResources).run();
        ASSERT_EQ(mSal.pumpTimes.size(), 10u) << start;
        for (size_t i = 1; i < mSal.pumpTimes.size(); ++i)
        {
            // Unsigned subtraction gives the right gap across the wrap as well: 0x10 minus
            // 0xFFFFFFF0 is 0x20, or 32 milliseconds.
            unsigned int const gap = mSal.pumpTimes[i] - mSal.pumpTimes[i - 1];
            EXPECT_GE(gap, QXGame::kFrameRateCap) << start;
            EXPECT_LE(gap, QXGame::kFrameRateCap + 3) << start; // the wait ends at the first late reading
        }
        // Each frame sleeps through all but its last millisecond or so.
        ASSERT_EQ(gSleeps.size(), 10u) << start;
        for (unsigned int slept : gSleeps)
        {
            // The lower bound shows that most of the wait is slept and not spent polling; the
            // upper bound shows that a sleep never uses up the whole cap.
            EXPECT_GE(slept, QXGame::kFrameRateCap - 10) << start;
            EXPECT_LT(slept, QXGame::kFrameRateCap) << start;
        }
    }
    // Needed because advanceClock writes through gSleepingSal, which points into this fixture and
    // must not be used once the test has ended.
    OSStandInSetSleepHandler(previous);
}

TEST_F(QXGameTest, TheLoopEndsAfterTheFrameInWhichThePumpStopsOrExitArrives)
{
    // The third pump answers false, yet its frame still runs to the end, which makes three renders
    // and not two.
    mSal.pumpsLeft = 3;
    makeGame(nullptr).run();
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "render"), 3);

    mSal.pumpsLeft = 1000;
    int frames = 0;
    struct ExitOnSecondFrame : IZKUpdateable
    {
        explicit ExitOnSecondFrame(int& frames) : frames(frames) {}
        void update() override
        {
            // Exit is dispatched from inside a step, so it arrives in the middle of a frame. The
            // loop has to finish that frame and then stop.
            if (++frames == 2)
                IZKUMessageHandler::getMessageManager()->dispatchMessage(ZKUMessage(ZKUMsg::ExitApp));
        }
        int& frames;
    } exitStep(frames);
    // Has to be replaced before makeGame, which hands the steps to the game.
    mSteps.settingMgr = &exitStep;
    makeGame(nullptr).run();
    EXPECT_EQ(frames, 2);
    // Two pumps were used out of 1000: the loop doesn't pump again after the frame in which exit
    // arrived.
    EXPECT_EQ(mSal.pumpsLeft, 998);
}

TEST_F(QXGameTest, StepsRunInTheirOrderWithTheirLabels)
{
    // Names in brackets are the labels of steps run through the automation system; a bare name
    // with no label before it was updated directly. The particles run twice, once before the
    // automation step and once more after rendering.
    Log const running = {"[msgmgr]",
                         "physics",
                         "[attachmgr]",
                         "attach",
                         "tasks",
                         "[envmgr]",
                         "env",
                         "[cameramgr]",
                         "camera",
                         "[delaytimer]",
                         "delay",
                         "contact",
                         "input",
                         "mesh",
                         "cumulative",
                         "[soundplayer]",
                         "soundplayer",
                         "[updatesoundmgr]",
                         "sound",
                         "[soundemittermanager]",
                         "emitters",
                         "[updateparticlemgr]",
                         "particles",
                         "automation",
                         "[entmgr]",
                         "settings",
                         "[updateandrender]",
                         "render",
                         "[updateparticlemgr]",
                         "particles"};
    // Against the running frame this lacks physics, tasks, environment, camera, soundplayer,
    // emitters and both particle updates. The sound manager, settings and rendering still run.
    Log const stopped = {"[msgmgr]", "[attachmgr]", "attach",   "[delaytimer]", "delay",
                         "contact",  "input",       "mesh",     "cumulative",   "[updatesoundmgr]",
                         "sound",    "automation",  "[entmgr]", "settings",     "[updateandrender]",
                         "render"};
    struct Case
    {
        bool hasResourceSystem;
        int state;
        Log const& expected;
    };
    // The full frame needs both a resource system and its state at 1. The other two cases take
    // away one condition each and must give the same shorter frame.
    for (Case const& c : {Case{true, 1, running}, Case{true, 0, stopped}, Case{false, 1, stopped}})
    {
        mResources.state = c.state;
        QXGame& game = makeGame(c.hasResourceSystem ? &mResources : nullptr);
        // Cleared after the game is made, so that the comparison covers this one onUpdate call
        // only.
        mLog.clear();
        game.onUpdate();
        EXPECT_EQ(mLog, c.expected) << c.hasResourceSystem << c.state;
    }
}

TEST_F(QXGameTest, APausedFrameOnlyRendersAndAPendingResetDrawsNothing)
{
    QXGame& game = makeGame(&mResources);
    game.appPause(true);
    HeardMessages queued(mBus, {ZKUMsg::ExitApp});
    // Queued and not dispatched, so it is delivered only when a frame updates the message manager.
    // The paused frame logs no "[msgmgr]", and the message stays in the queue.
    mBus.enqueueMessage(new ZKUMessage(ZKUMsg::ExitApp));
    mLog.clear();
    game.update();
    EXPECT_EQ(mLog, (Log{"[updateandrender]", "render"}));
    EXPECT_TRUE(queued.types.empty()); // delivered on the first unpaused frame

    game.appPause(false);
    // Reset handling is switched on before the reset is forced. The frame that follows still
    // delivers the queued message, but the render step is left out.
    ResetShutdownHandler::enableResetShutdownHandling();
    ResetShutdownHandler::forceReset();
    mLog.clear();
    game.update();
    EXPECT_EQ(queued.types.size(), 1u);
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "render"), 0);
}

TEST_F(QXGameTest, FocusHomeMenuAndSettingLoadsSetCapPauseAndHibernation)
{
    QXGame& game = makeGame(&mResources);
    HeardMessages pauses(mBus, {ZKUMsg::Pause, ZKUMsg::UnPause});

    // The payload picks the reaction: false pauses the game, while true, sent further down, puts
    // it into hibernation.
    send(ZKUBoolMessage(ZKUMsg::LostAppFocus, false));
    EXPECT_TRUE(game.isPaused());
    send(ZKUMessage(ZKUMsg::GainedAppFocus));
    send(ZKUMessage(ZKUMsg::GainedAppFocus)); // neither paused nor hibernating: UnPause anyway
    EXPECT_EQ(pauses.types, (std::vector<unsigned int>{ZKUMsg::Pause, ZKUMsg::UnPause, ZKUMsg::UnPause}));

    send(ZKUBoolMessage(ZKUMsg::LostAppFocus, true));
    EXPECT_TRUE(game.isHibernating());
    mLog.clear();
    game.update();
    // A hibernating frame logs nothing at all, unlike a paused one, which still renders.
    EXPECT_TRUE(mLog.empty());
    send(ZKUMessage(ZKUMsg::GainedAppFocus));
    game.update(); // the first frame after waking is dropped
    EXPECT_TRUE(mLog.empty());
    game.update();
    EXPECT_FALSE(mLog.empty());

    // A payload of another class is not read.
    send(ZKUMessage(ZKUMsg::LostAppFocus));
    send(ZKUMessage(ZKUMsg::HomeButtonMenuActivation));
    EXPECT_FALSE(game.isPaused());
    EXPECT_FALSE(game.isHibernating());
    EXPECT_TRUE(game.isFrameCapEnabled());

    // A setting load lifts the frame cap until the setting is fully loaded.
    send(ZKUMessage(QXMessageTypes::LoadSetting));
    EXPECT_FALSE(game.isFrameCapEnabled());
    send(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    EXPECT_TRUE(game.isFrameCapEnabled());

    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    EXPECT_FALSE(game.isFrameCapEnabled());
    send(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit)); // only marks the load
    // The end of a load doesn't bring the cap back while the HOME menu is open; only closing the
    // menu does that below.
    send(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    EXPECT_FALSE(game.isFrameCapEnabled());
    send(ZKUMessage(QXMessageTypes::LoadSettingWithNoStory));
    EXPECT_TRUE(game.isSettingLoadInProgress());
    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
    // The cap is back although no SettingFullyLoaded followed the last load message, so closing
    // the menu doesn't wait for a load to finish.
    EXPECT_TRUE(game.isFrameCapEnabled());
    EXPECT_FALSE(game.isHomeMenuActive());

    send(ZKUMessage(ZKUMsg::ExitApp));
    EXPECT_TRUE(game.isExitRequested());
}

// Setting loads present without waiting for the retrace, unless the HOME menu holds the display;
// the menu always waits, and closing it during a load goes back to not waiting.
TEST_F(QXGameTest, SettingLoadsAndTheHomeMenuSwitchTheRenderDevicesVsyncOverride)
{
    auto* const device = new FakeRALDevice;
    ZKUUniqueID ids;
    ZKRRenderer renderer(mBus, device, ids, mRealTime);
    mSteps.renderer = &renderer;
    makeGame(&mResources);

    send(ZKUMessage(QXMessageTypes::LoadSetting));
    send(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    // True means presenting without waiting for the retrace: the load turns it on and its end
    // turns it off.
    EXPECT_EQ(device->vsyncOverrides, (std::vector<bool>{true, false}));

    device->vsyncOverrides.clear();
    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false)); // no load: left alone
    EXPECT_TRUE(device->vsyncOverrides.empty());
    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    send(ZKUMessage(QXMessageTypes::LoadSettingWithNoStory)); // only marks the load
    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
    // Opening the menu gives false, the load under it adds nothing, and closing the menu while
    // that load is marked gives true.
    EXPECT_EQ(device->vsyncOverrides, (std::vector<bool>{false, true}));

    device->vsyncOverrides.clear();
    send(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    send(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    send(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    EXPECT_EQ(device->vsyncOverrides, (std::vector<bool>{false})) << "loads under the menu switch nothing";
    // The renderer is local and would be gone before the fixture destroys mGame, so the game that
    // was given it is released here first.
    mGame.reset();
}

std::string gReported;
void keepReport(char const* text)
{
    // Appends, so that a report delivered in several pieces is still compared as one text. Each
    // case clears it first.
    gReported += text;
}

TEST_F(QXGameTest, StartupCompletionEndsTheStartupPhaseAndRequestsTheStrapScreen)
{
    HeardMessages phases(mBus, {ZKUMsg::EndStartupPhase});
    struct BundleLog : ZKUListener
    {
        explicit BundleLog(IZKUMessageHandler& bus) : ZKUListener(bus)
        {
            bus.subscribeToMessage(ZKAMsg::AddResourceBundle, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The unchecked cast relies on AddResourceBundle being the only message this listener
            // subscribes to.
            bundles.push_back(static_cast<ZKUnicodeStringTokenMessage const&>(message).getValue());
        }
        std::vector<ZKUnicodeStringToken> bundles;
    } bundles(mBus);
    ZKAGameUserSettings settings;

    struct Case
    {
        u8 language;
        char16_t const* package;
        bool reported;
    };
    OSStandInSetReportHandler(&keepReport);
    // German and Dutch each get their own package without a report. The value 9 falls back to the
    // English package and is reported.
    for (Case const& c :
         {Case{SC_LANG_GERMAN, u"US_GER_StrapScreen.pkg", false},
          Case{SC_LANG_DUTCH, u"US_NED_StrapScreen.pkg", false}, Case{9, u"US_ENG_StrapScreen.pkg", true}})
    {
        SCStandInSetLanguage(c.language);
        gReported.clear();
        bundles.bundles.clear();
        makeGame(&mResources).onStartupCompletion(settings);
        ASSERT_EQ(bundles.bundles.size(), 1u);
        EXPECT_EQ(bundles.bundles[0], ZKUnicodeStringToken(c.package));
        EXPECT_EQ(gReported,
                  c.reported ? "*** Unsupported language detected, defaulting to [ ENGLISH ]\n" : "");
    }
    // The report handler and the language are global, so they are put back for the tests that
    // follow.
    OSStandInSetReportHandler(nullptr);
    SCStandInSetLanguage(SC_LANG_ENGLISH);
    // Each of the three cases ends the startup phase once and waits for and updates the resource
    // system once. The counts are checked before the extra game below can add to them.
    EXPECT_EQ(phases.types.size(), 3u);
    EXPECT_EQ(mResources.waits, 3);
    EXPECT_EQ(mResources.updates, 3);

    // A start-up location skips the strap screen.
    QXStartupArgs located;
    located.parseStartupArgs(ZKString("-startupinstance Exhibit"));
    bundles.bundles.clear();
    QXGame game(located, mRealTime, mGameTime, &mResources, mStartTime, mAutomation, mMapFactory, mSteps);
    game.onStartupCompletion(settings);
    EXPECT_TRUE(bundles.bundles.empty());
}
} // namespace
