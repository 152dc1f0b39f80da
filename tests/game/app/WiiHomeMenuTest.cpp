#include "game/app/WiiHomeMenu.h"
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SALWii.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXExternalMenuController.h"
#include "game/app/registry/QXMessageTypes.h"
#include "render/FakeRALDevice.h"
#include "resource/ZKAGameUserSettings.h"
#include "support/NullResourceManager.h"

#include "console/KPAD.h"
#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"
#include "console/WPAD.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Every raw file exists, empty, except those named missing.
class HomeFiles : public NullResourceManager
{
public:
    // A null pointer stands for a file that failed to load. The name is converted first because
    // the set is keyed by std::string.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        ZKString path;
        path.convert(name.getStr().c_str());
        if (missing.contains(path.c_str()))
        {
            return nullptr;
        }
        return ZKURefCountedConstPtr<IZKUResource>(new ZKRawResource(name));
    }
    std::set<std::string> missing;
};

// Stands still until a test moves now, so measured time does not depend on the machine.
struct Clock : IZKTimeProvider
{
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// Outside the fixture because the report handler is a lambda without captures and cannot reach
// members. The constructor empties it for each test.
std::vector<std::string> gReports;

// Keeps what the remote polling was last set to.
struct PollingSAL : SALWii
{
    void setGamePadPollingEnabled(bool enabled) override
    {
        polling = enabled;
        SALWii::setGamePadPollingEnabled(enabled);
    }
    bool polling = true;
};

class WiiHomeMenuTest : public GameAppBusTest
{
protected:
    WiiHomeMenuTest()
    {
        SAL::setInstance(&mSal);
        mSal.setGamePadPollingEnabled(true);
        ResetShutdownHandler::initialize();
        WPADStandInReset();
        WPADStandInSetConnection(0, WPAD_ERR_NONE);
        gReports.clear();
        mPreviousReport = OSStandInSetReportHandler([](char const* text) { gReports.emplace_back(text); });
    }
    // mSal dies with the fixture, so the instance pointer is cleared to keep it from dangling. The
    // language goes back to English because the package test leaves it at 7.
    ~WiiHomeMenuTest() override
    {
        OSStandInSetReportHandler(mPreviousReport);
        ResetShutdownHandler::initialize();
        WPADStandInReset();
        SCStandInSetLanguage(SC_LANG_ENGLISH);
        SAL::setInstance(nullptr);
    }

    // A hold of 0 feeds a remote that only points. dpdValid marks the pointer position as usable;
    // fields not set here stay zero.
    void press(s32 channel, u32 hold, float x = 0.0f)
    {
        KPADStatus sample{};
        sample.hold = hold;
        sample.pos = {x, 0.0f};
        sample.dpdValid = 1;
        KPADStandInFeed(channel, sample);
    }
    // Lets the game open the menu and presses HOME.
    void open()
    {
        // The order counts: a press before the permission is dropped.
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::OkayToGenerateHomeButtonMessages));
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    }
    // One frame later on the real-time clock.
    bool frame(unsigned int milliseconds = 17)
    {
        // The clock moves before the timekeeper reads it, and draw() then sees the new time. 17 ms
        // is just over a sixtieth of a second (16.67 ms), enough for one menu step.
        mClock.now += milliseconds;
        mTime.update();
        return mMenu.draw(mDevice, false);
    }
    std::vector<std::string> heardNames() const
    {
        std::vector<std::string> names;
        for (unsigned int type : mHeard.types)
        {
            names.emplace_back(
                ZKUMessageTypeManager::getMessageTypeManager()->findNameById(type).getStr().c_str());
        }
        return names;
    }

    PollingSAL mSal;
    OSStandInReportHandler mPreviousReport = nullptr;
    HomeFiles mFiles;
    Clock mClock;
    ZKUTimekeeper mTime{mClock, mClock.now};
    ZKAGameUserSettings mSettings;
    FakeRALDevice mDevice;
    // Types not listed here leave no trace in heardNames().
    HeardMessages mHeard{mBus,
                         {ZKUMsg::Pause, ZKUMsg::UnPause, ZKUMsg::HomeButtonMenuActivation,
                          QXMessageTypes::UnloadSettingAndSaveToExit, ZKAMsg::AddResourceBundle}};
    // Last, so it is destroyed before the files, timekeeper and settings it was given.
    WiiHomeMenu mMenu{mBus, mFiles, mTime, mSettings};
};

// Codes 1 and 7 both give the English package; the single report is what tells the fallback from a
// chosen language.
TEST_F(WiiHomeMenuTest, TheLanguagesPackageIsRequestedEnglishForAnUnsupportedOne)
{
    char16_t const* const expected[] = {u"HBM_jpn.pkg", u"HBM_eng.pkg", u"HBM_ger.pkg", u"HBM_fra.pkg",
                                        u"HBM_spa.pkg", u"HBM_ita.pkg", u"HBM_ned.pkg", u"HBM_eng.pkg"};
    for (u8 language = 0; language < 8; ++language)
    {
        SCStandInSetLanguage(language);
        gReports.clear();
        EXPECT_EQ(ZKUnicodeString(WiiHomeMenu::decideLanguagePackage()), ZKUnicodeString(expected[language]));
        EXPECT_EQ(gReports.size(), language == 7 ? 1u : 0u) << int(language);
    }
    EXPECT_EQ(gReports.back(), "*** Unsupported language detected, defaulting to [ ENGLISH ]\n");
    EXPECT_EQ(heardNames(), (std::vector<std::string>{}))
        << "the fixture's menu asked before the bus listened";
}

// The permission given before the setting load still holds after it, so the third press opens the
// menu without a new one. The fourth finds it open and sends nothing more.
TEST_F(WiiHomeMenuTest, OpensOnlyWhenAllowedOutsideASettingLoadAndPausesTheGame)
{
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::OkayToGenerateHomeButtonMessages));
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::SettingIsChanging));
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    EXPECT_FALSE(mMenu.isActive()) << "a press while loading is not kept for later";
    EXPECT_TRUE(mHeard.types.empty());

    mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    EXPECT_TRUE(mMenu.isActive());
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"Pause", "HomeButtonMenuActivation"}));
    EXPECT_TRUE(HBMStandInIsCreated());
    EXPECT_FLOAT_EQ(HBMStandInGetDataInfo().messageFlag, -1);
    EXPECT_EQ(HBMStandInGetDataInfo().memSize, WiiHomeMenu::kWorkAreaSize);
    EXPECT_FALSE(mSal.polling) << "the menu reads the remotes itself";
}

// init() and the press each try to load, and a try goes on past the first missing file: 2 files at
// 2 tries make 4 reports.
TEST_F(WiiHomeMenuTest, AMissingFileKeepsTheMenuClosedAndTheGameRunning)
{
    mFiles.missing = {"UI/Home/HomeButton2/home.csv", "UI/Home/HomeButton2/HomeButtonSe.arc"};
    EXPECT_FALSE(mMenu.init());
    open();
    EXPECT_FALSE(mMenu.isActive());
    EXPECT_TRUE(mHeard.types.empty()) << "no pause that nothing could end";
    EXPECT_EQ(gReports.size(), 4u) << "each missing file, at both tries";
    EXPECT_EQ(gReports.front(), "The HOME menu's file could not be loaded: UI/Home/HomeButton2/home.csv\n");
    mFiles.missing.clear();
    EXPECT_TRUE(mMenu.init()) << "the files came";
}

TEST_F(WiiHomeMenuTest, TheFirstTwoDrawsShowNothingAndAStallRunsAtMostSixSteps)
{
    open();
    // The fixture does not reset these counters, so differences are compared.
    u32 const calcs = HBMStandInCalcCount();
    u32 const draws = HBMStandInDrawCount();
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_TRUE(frame());
    // Three frames of 17 ms are 51 ms, and 51 / 16.67 gives 3 whole steps, the two hidden draws
    // included.
    EXPECT_EQ(HBMStandInCalcCount() - calcs, 3u) << "one step a sixtieth of a second";
    u32 const before = HBMStandInCalcCount();
    // 2000 ms would be 120 steps; cut to 100 ms it is 6.
    EXPECT_TRUE(frame(2000));
    EXPECT_EQ(HBMStandInCalcCount() - before, 6u) << "the real time moves at most 100 ms a frame";
    EXPECT_EQ(HBMStandInDrawCount(), draws) << "the fake device is no console device";
}

struct ChoiceCase
{
    char const* what;
    float x;
    std::vector<std::string> heard;
    bool resetRequested;
    bool polling;
};

// Each case builds its own menu. The fixture's mMenu is on the same bus but is not drawn here, so
// the click is carried out by the local menu alone.
TEST_F(WiiHomeMenuTest, EachChoiceIsCarriedOut)
{
    ChoiceCase const cases[] = {
        {"close", -0.55f, {"HomeButtonMenuActivation", "UnPause"}, false, true},
        {"return to the menu", 0.0f, {"UnloadSettingAndSaveToExit", "HomeButtonMenuActivation"}, true, false},
        {"reset", 0.55f, {"UnloadSettingAndSaveToExit", "HomeButtonMenuActivation"}, true, false},
    };
    for (ChoiceCase const& c : cases)
    {
        ResetShutdownHandler::initialize();
        ResetShutdownHandler::enableResetShutdownHandling();
        WiiHomeMenu menu(mBus, mFiles, mTime, mSettings);
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::OkayToGenerateHomeButtonMessages));
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
        // A sample with A up comes first, so that the next one is a fresh press.
        press(0, 0);
        EXPECT_FALSE(menu.draw(mDevice, false));
        // Drops the messages of the opening; what follows belongs to the choice.
        mHeard.types.clear();
        press(0, KPAD_BUTTON_A, c.x);
        menu.draw(mDevice, false);
        EXPECT_FALSE(menu.isActive()) << c.what;
        EXPECT_EQ(heardNames(), c.heard) << c.what;
        EXPECT_EQ(ResetShutdownHandler::pendingResetOrShutdown(), c.resetRequested) << c.what;
        EXPECT_EQ(mSal.polling, c.polling) << c.what;
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
        EXPECT_EQ(menu.isActive(), !c.resetRequested) << c.what << ": reopens only after closing";
        // Opening turned polling off, and after "close" the last press opened the menu again, so
        // the next case needs it restored.
        mSal.setGamePadPollingEnabled(true);
    }
}

TEST_F(WiiHomeMenuTest, ARemoteThatConnectsWhileTheMenuIsOpenIsRead)
{
    open();
    WPADStandInSetConnection(2, WPAD_ERR_NONE);
    press(2, 0);
    frame();
    press(2, KPAD_BUTTON_HOME);
    frame();
    EXPECT_FALSE(mMenu.isActive()) << "its HOME closed the menu";
    EXPECT_EQ(heardNames().back(), "UnPause");
}

struct ProjectionCase
{
    bool wide;
    u32 tvFormat;
    u16 viWidth;
    u16 viHeight;
    float halfWidth;
    float halfHeight;
};

TEST(WiiHomeMenuProjectionTest, FitsTheMenuToTheVideoModesWidthAndHeight)
{
    // Half sizes scale with the mode: 640 of 670 NTSC columns give 304 * 640 / 670 = 290.4, and
    // 480 lines give 240. PAL's 542 lines give the same 228 as NTSC's 456.
    ProjectionCase const cases[] = {
        {false, VI_NTSC, 670, 456, 304.0f, 228.0f},
        {true, VI_NTSC, 686, 456, 416.0f, 228.0f},
        {false, VI_NTSC, 640, 480, 304.0f * 640.0f / 670.0f, 240.0f},
        {true, VI_PAL, 682, 542, 416.0f, 228.0f},
        {false, VI_PAL, 666, 542, 304.0f, 228.0f},
    };
    for (ProjectionCase const& c : cases)
    {
        GXRenderModeObj mode{};
        mode.viWidth = c.viWidth;
        mode.viHeight = c.viHeight;
        Mtx44 m;
        WiiHomeMenu::getProjection(mode, c.wide, c.tvFormat, m);
        // In a centred orthographic matrix the first two diagonal entries are 1 / half width and 1
        // / half height, and the third is -1 / (far - near).
        EXPECT_NEAR(1.0f / m[0][0], c.halfWidth, 0.01f) << c.viWidth;
        EXPECT_NEAR(1.0f / m[1][1], c.halfHeight, 0.01f) << c.viHeight;
        EXPECT_NEAR(m[2][2], -1.0f / 500.0f, 1e-6f) << "near 0, far 500";
    }
}

// A menu that answers as it is told and counts what it was asked.
struct WiiHomeMenuTestMenu : IZKExternalMenu
{
    WiiHomeMenuTestMenu(bool initResult, bool active) : initResult(initResult), active(active) {}
    bool init() override { return ++inits, initResult; }
    void update() override { ++updates; }
    bool draw(IRALDevice&, bool) override { return ++draws, true; }
    bool isActive() const override { return active; }
    bool initResult;
    bool active;
    int inits = 0;
    int updates = 0;
    int draws = 0;
};

// The movie is added first, yet the HOME menu wins once both are active, so the slot decides and
// not the order of adding.
TEST(QXExternalMenuControllerTest, InitialisesEveryMenuAndDrawsTheHomeMenuFirst)
{
    WiiHomeMenuTestMenu movie(false, true);
    WiiHomeMenuTestMenu home(true, false);
    QXExternalMenuController menus;
    FakeRALDevice device;
    EXPECT_FALSE(menus.draw(device, false)) << "no menu";
    menus.addMenu(QXExternalMenuController::kMoviePlayer, &movie);
    menus.addMenu(QXExternalMenuController::kHomeMenu, &home);
    EXPECT_FALSE(menus.init());
    EXPECT_EQ(home.inits, 1) << "asked after the movie failed";
    movie.initResult = true;
    EXPECT_TRUE(menus.init());
    menus.update();
    EXPECT_EQ(movie.updates + home.updates, 2);
    EXPECT_TRUE(menus.isActive());
    EXPECT_TRUE(menus.draw(device, false));
    EXPECT_EQ(movie.draws, 1) << "no HOME menu is active";
    home.active = true;
    menus.draw(device, false);
    EXPECT_EQ(home.draws, 1);
    EXPECT_EQ(movie.draws, 1);
}
} // namespace
