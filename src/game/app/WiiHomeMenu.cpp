/*
 * Runs the console's HOME menu from the button press to the player's choice. A HomeButtonPressed
 * message leads to enterHomeMenu, which loads the files and creates the library on first use,
 * pauses the game and opens the menu. From then on each draw reads the remotes, advances the
 * library in fixed steps and draws each step. updateInternals acts on the library's answer:
 * closing undoes what opening did, while the other two choices ask for a save and the end of the
 * game. mState ties this together, since draw does nothing unless it is kOpen.
 */
#include "game/app/WiiHomeMenu.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemory.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SAL.h"
#include "game/app/registry/QXMessageTypes.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALWiiScreenConstants.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAGameUserSettings.h"

#include "console/AI.h"
#include "console/AX.h"
#include "console/GX.h"
#include "console/KPAD.h"
#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"
#include "console/WPAD.h"
#include "homemenu/MIX.h"
#include "homemenu/SEQ.h"
#include "homemenu/SYN.h"

#include <cstring>
#include <string>

namespace
{
constexpr eAllocBucket kAllocBucketSound = static_cast<eAllocBucket>(26);
constexpr eAllocBucket kAllocBucketHomeMenu = static_cast<eAllocBucket>(25);
constexpr float kStep = 1.0f / 60.0f;
// The two tables below are indexed by the console's language code, from Japanese at 0 to Dutch at
// 6, so their order must follow the SC_LANG values.
constexpr int kLanguages = SC_LANG_DUTCH + 1;
constexpr char16_t const* kPackages[kLanguages] = {u"HBM_jpn.pkg", u"HBM_eng.pkg", u"HBM_ger.pkg",
                                                   u"HBM_fra.pkg", u"HBM_spa.pkg", u"HBM_ita.pkg",
                                                   u"HBM_ned.pkg"};
constexpr char16_t const* kLayouts[kLanguages] = {
    u"/homeBtn.arc",     u"/homeBtn_ENG.arc", u"/homeBtn_GER.arc", u"/homeBtn_FRA.arc",
    u"/homeBtn_SPA.arc", u"/homeBtn_ITA.arc", u"/homeBtn_NED.arc"};
// Has no trailing slash, because the layout names above and the names in loadResources begin with
// one.
constexpr char16_t const kFolder[] = u"UI/Home/HomeButton2";

// Guards the indexing of both tables: 6 passes, while 7 or -1 would read outside them.
bool supported(int language)
{
    return language >= 0 && language < kLanguages;
}

void reportUnsupportedLanguage()
{
    OSReport("*** Unsupported language detected, defaulting to [ ENGLISH ]\n");
}
} // namespace

// The aspect ratio and TV format are read once; createLibrary and the projection both use these
// copies, so the two agree for the object's whole life.
WiiHomeMenu::WiiHomeMenu(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                         ZKUTimekeeper const& realTime, ZKAGameUserSettings const& settings)
    : ZKUListener(bus), mResources(resources), mRealTime(realTime), mSettings(settings),
      mWide(SCGetAspectRatio() == SC_ASPECT_RATIO_16x9), mTvFormat(VIGetTvFormat())
{
    mpSoundBuffer = static_cast<unsigned char*>(zkAllocateMemory(kSoundBufferSize, kAllocBucketSound));
    // These are the four types processMessage handles; a new branch there needs its type added
    // here.
    for (unsigned int type : {ZKUMsg::HomeButtonPressed, ZKUMsg::OkayToGenerateHomeButtonMessages,
                              QXMessageTypes::SettingIsChanging, ZKAMsg::SettingFullyLoaded})
    {
        bus.subscribeToMessage(type, this);
    }
    if (mSettings.getPrecachingMode() != 0)
    {
        bus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle,
                                                        ZKUnicodeStringToken(decideLanguagePackage())));
    }
}

// The library goes first because it works in the two buffers freed after it. The loaded files it
// reads are released later still, as members are destroyed after this body. The remotes' buffers
// are freed here too, for a menu that was never closed.
WiiHomeMenu::~WiiHomeMenu()
{
    HBMDelete();
    HBMDeleteSound();
    zkDeallocateMemory(mpSoundBuffer);
    zkDeallocateMemory(mpWorkArea);
    deallocKpads();
}

char16_t const* WiiHomeMenu::decideLanguagePackage()
{
    int const language = SCGetLanguage();
    if (supported(language))
    {
        return kPackages[language];
    }
    reportUnsupportedLanguage();
    return u"HBM_eng.pkg";
}

void WiiHomeMenu::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::HomeButtonPressed)
    {
        // A press counts only from kClosed, so one made while the menu is open does not open it
        // twice. After a choice that ends the game the state stays kChoosing and presses are
        // ignored from then on.
        if (mHomeMessagesAllowed && mSettingReady && mState == kClosed)
        {
            enterHomeMenu();
        }
    }
    else if (type == ZKUMsg::OkayToGenerateHomeButtonMessages)
    {
        // Nothing in this class clears this again: one message allows the menu for good.
        mHomeMessagesAllowed = true;
    }
    else if (type == QXMessageTypes::SettingIsChanging)
    {
        mSettingReady = false;
    }
    else if (type == ZKAMsg::SettingFullyLoaded)
    {
        mSettingReady = true;
    }
}

// Does its work on the first successful call. After a failed load mInitialised stays false, so the
// next HOME press tries again.
bool WiiHomeMenu::init()
{
    if (mInitialised)
    {
        return true;
    }
    SCInit();
    // The console's settings load in the background; this blocks until they are ready, since the
    // language is read from them below.
    while (SCCheckStatus() == SC_STATUS_BUSY)
    {
    }
    // The order matters: AX runs on top of AI, and the mixer, synthesizer and sequencer run on top
    // of AX.
    AIInit(nullptr);
    AXInit();
    MIXInit();
    SYNInit();
    SEQInit();
    mInfo = HBMDataInfo{};
    int const language = SCGetLanguage();
    mInfo.region = supported(language) ? language : 0;
    if (!loadResources(language))
    {
        return false;
    }
    createLibrary();
    return true;
}

bool WiiHomeMenu::loadResources(int language)
{
    char16_t const* layout = kLayouts[0];
    if (supported(language))
    {
        layout = kLayouts[language];
    }
    else
    {
        reportUnsupportedLanguage();
    }
    // Each is asked for, so every missing one is reported.
    bool loaded = requestLoad(layout, kLayout);
    // The call stands to the left of && on purpose: the other way round, an earlier failure would
    // short-circuit it and the file would never be requested.
    loaded = requestLoad(u"/SpeakerSe.arc", kSpeakerSounds) && loaded;
    loaded = requestLoad(u"/home.csv", kMessages) && loaded;
    loaded = requestLoad(u"/config.txt", kConfig) && loaded;
    // The icon's data is used at once, so it needs a branch of its own that skips the binding when
    // the file is missing.
    if (requestLoad(u"/homeBtnIcon.tpl", kIcon))
    {
        ZKRawResource const& icon = *mFiles[kIcon];
        TPLBind(&mIcon, icon.getData(), icon.getResourceSize());
    }
    else
    {
        loaded = false;
    }
    return requestLoad(u"/HomeButtonSe.arc", kSounds) && loaded;
}

// Joins folder and file, for example to "UI/Home/HomeButton2/home.csv". The slot in mFiles keeps
// the resource alive for the library, or holds null after a failure.
bool WiiHomeMenu::requestLoad(char16_t const* file, eResource resource)
{
    ZKUnicodeString path(kFolder);
    path.append(ZKUnicodeString(file));
    mFiles[resource] =
        mResources.loadTypedConst<ZKRawResource>(ZKUResourceName(path), true, kResourceTypeRaw);
    if (mFiles[resource].get() != nullptr)
    {
        return true;
    }
    ZKString name;
    name.convert(path.c_str());
    OSReport("The HOME menu's file could not be loaded: %s\n", name.c_str());
    return false;
}

// Must run only after loadResources has returned true, because the files are dereferenced without
// a check. The library gets pointers into their data, not copies, so mFiles must keep holding
// them.
void WiiHomeMenu::createLibrary()
{
    mpWorkArea = zkAllocateMemory(kWorkAreaSize, kAllocBucketHomeMenu);
    mInfo.layoutBuf = mFiles[kLayout]->getData();
    mInfo.spkSeBuf = mFiles[kSpeakerSounds]->getData();
    mInfo.msgBuf = mFiles[kMessages]->getData();
    mInfo.configBuf = mFiles[kConfig]->getData();
    mInfo.configBufSize = mFiles[kConfig]->getResourceSize();
    mInfo.mem = mpWorkArea;
    mInfo.memSize = kWorkAreaSize;
    mInfo.soundCallback = nullptr;
    mInfo.backFlag = 0;
    mInfo.cursor = 0;
    mInfo.messageFlag = -1;
    mInfo.frameDelta = mTvFormat == VI_PAL ? 1.2f : 1.0f;
    // The widescreen factor is 416 / 304, the ratio of the wide to the standard half width in
    // getProjection; change them together.
    mInfo.adjustX = mWide ? 1.3684211f : 1.0f;
    mInfo.adjustY = 1.0f;
    HBMCreate(&mInfo);
    HBMInit();
    HBMSetAdjustFlag(1);
    HBMCreateSound(mFiles[kSounds]->getData(), mpSoundBuffer, kSoundBufferSize);
    // Set last, as isActive and the early return in init take it to mean that the library is
    // complete.
    mInitialised = true;
}

void WiiHomeMenu::enterHomeMenu()
{
    // Without its files the menu could never be closed again: the game goes on instead.
    if (!init())
    {
        return;
    }
    IZKUMessageHandler& bus = getMessageHandler();
    bus.dispatchMessage(ZKUMessage(ZKUMsg::Pause));
    bus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    // Runs on every opening, not just after creation, so the menu starts afresh each time.
    HBMInit();
    allocKpads();
    readControllers();
    mState = kOpen;
    // While the menu is open readControllers reads the remotes itself; exitHomeMenu turns the
    // game's polling back on.
    SAL::getInstance()->setGamePadPollingEnabled(false);
    // Zero tells takeSteps that there is no earlier frame, so the time since the menu was last
    // open is not caught up in a burst of steps.
    mLastTime = 0;
    mFramesShown = 0;
}

// Undoes enterHomeMenu, with polling restored before the game is told to go on. It leaves mState
// alone: the caller has already set kClosed.
void WiiHomeMenu::exitHomeMenu()
{
    deallocKpads();
    SAL::getInstance()->setGamePadPollingEnabled(true);
    IZKUMessageHandler& bus = getMessageHandler();
    bus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
    bus.dispatchMessage(ZKUMessage(ZKUMsg::UnPause));
}

// Every remote gets its buffer, so one that connects while the menu is open has one to be read
// into.
void WiiHomeMenu::allocKpads()
{
    for (KPADStatus*& states : mpStates)
    {
        if (states == nullptr)
        {
            states = static_cast<KPADStatus*>(
                zkAllocateMemory(sizeof(KPADStatus) * KPAD_MAX_READ_BUFS, kAllocBucketFrame));
            if (states != nullptr)
            {
                // Cleared so that the library finds zeros, not leftover memory, in entries that no
                // read has filled yet.
                std::memset(states, 0, sizeof(KPADStatus) * KPAD_MAX_READ_BUFS);
            }
        }
    }
}

void WiiHomeMenu::deallocKpads()
{
    for (int i = 0; i < WPAD_MAX_CONTROLLERS; ++i)
    {
        zkDeallocateMemory(mpStates[i]);
        mpStates[i] = nullptr;
        // The library's controller data points into the buffer just freed, so that pointer has to
        // go as well.
        mControllers.wiiCon[i].kpad = nullptr;
    }
}

void WiiHomeMenu::readControllers()
{
    for (int i = 0; i < WPAD_MAX_CONTROLLERS; ++i)
    {
        u32 deviceKind = WPAD_DEV_CORE;
        // A remote whose buffer could not be allocated is treated as not connected.
        bool const connected = WPADProbe(i, &deviceKind) == WPAD_ERR_NONE && mpStates[i] != nullptr;
        if (connected)
        {
            KPADRead(i, mpStates[i], KPAD_MAX_READ_BUFS);
        }
        mControllers.wiiCon[i].kpad = connected ? mpStates[i] : nullptr;
        mControllers.wiiCon[i].useDevType = static_cast<s32>(deviceKind);
    }
}

// Turns the milliseconds since the last call into 1/60 s steps and keeps the remainder. With
// nothing kept, 40 ms gives two steps and leaves about 6.7 ms; 16 ms is just short of a step, so
// it is kept whole. The result is still 1 then, so that each draw shows a picture.
unsigned int WiiHomeMenu::takeSteps()
{
    unsigned int const now = mRealTime.getGameTime();
    unsigned int const elapsed = mLastTime == 0 ? 0 : now - mLastTime;
    mLastTime = now;
    mAccumulator += 0.001f * static_cast<float>(elapsed);
    unsigned int steps = 0;
    while (mAccumulator >= kStep)
    {
        mAccumulator -= kStep;
        ++steps;
    }
    return steps > 0 ? steps : 1;
}

bool WiiHomeMenu::draw(IRALDevice& device, bool)
{
    if (!isActive())
    {
        return false;
    }
    readControllers();
    unsigned int const steps = takeSteps();
    // The state is tested before each step, so a choice made in one step cancels the remaining
    // ones. All steps of one call see the same remote readings.
    for (unsigned int i = 0; i < steps && mState == kOpen; ++i)
    {
        updateInternals();
        int const passes = device.beginMainPasses();
        for (int pass = 0; pass < passes; ++pass)
        {
            device.beginMainPass(pass);
            doNintendoDraw(device);
            device.endMainPass();
        }
        device.endMainPasses();
    }
    // The first two draws after opening return false although the menu is already drawn; from the
    // third on the result is true.
    if (mFramesShown < 2)
    {
        ++mFramesShown;
        return false;
    }
    return true;
}

void WiiHomeMenu::updateInternals()
{
    // A negative result means that the player has not chosen yet.
    s32 const choice = HBMCalc(&mControllers);
    if (choice >= 0)
    {
        // Leaving kOpen stops further steps and draws. Only the HOME button choice moves on to
        // kClosed, from where the menu can open again.
        mState = kChoosing;
        if (choice == HBM_SELECT_BTN1)
        {
            ResetShutdownHandler::forceReturnToMenu();
            saveGameAndTerminateGame();
        }
        else if (choice == HBM_SELECT_BTN2)
        {
            ResetShutdownHandler::forceReset();
            saveGameAndTerminateGame();
        }
        else if (choice == HBM_SELECT_HOMEBUTTON)
        {
            mState = kClosed;
            exitHomeMenu();
        }
    }
    HBMUpdateSound();
}

// The caller has already requested the return to the menu or the reset; this asks for a save
// before that request is processed. Unlike exitHomeMenu it sends no UnPause, so the game is not
// resumed on its way out.
void WiiHomeMenu::saveGameAndTerminateGame()
{
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    IZKUMessageHandler& bus = getMessageHandler();
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    bus.dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, false));
}

// Scales a fixed coordinate range by the video mode's size, centred on zero. An NTSC mode 456
// lines high gives a half height of 228, one of 480 lines gives 240; PAL keeps 228 whatever its
// height. At the reference width the half width is 304, or 416 in widescreen.
void WiiHomeMenu::getProjection(GXRenderModeObj const& mode, bool wide, unsigned int tvFormat, Mtx44 out)
{
    using namespace RALWiiScreenConstants;
    bool const pal = tvFormat == VI_PAL;
    float const referenceWidth =
        pal ? (wide ? PAL_VI_WIDTH_WIDE : PAL_VI_WIDTH_STD) : (wide ? NTSC_VI_WIDTH_WIDE : NTSC_VI_WIDTH_STD);
    float const sx = static_cast<float>(mode.viWidth) / referenceWidth;
    float const sy = pal ? 1.0f : static_cast<float>(mode.viHeight) / 456.0f;
    float const halfWidth = (wide ? 416.0f : 304.0f) * sx;
    float const halfHeight = 228.0f * sy;
    C_MTXOrtho(out, halfHeight, -halfHeight, -halfWidth, halfWidth, 0.0f, 500.0f);
}

void WiiHomeMenu::doNintendoDraw(IRALDevice& device)
{
    // The library draws through the console's graphics calls, on the console's device only.
    auto const* console = dynamic_cast<RALDeviceWii const*>(&device);
    if (console == nullptr)
    {
        return;
    }
    // The GX calls below bypass the device, so its states are reset before them and again after
    // the library has drawn.
    device.resetDeviceStates();
    GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetCullMode(GX_CULL_NONE);
    Mtx44 projection;
    getProjection(console->getRenderMode(), mWide, mTvFormat, projection);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    HBMDraw();
    device.resetDeviceStates();
}
