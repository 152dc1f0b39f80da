#include "game/app/QXGame.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/platform/SAL.h"
#include "core/xml/ZKUXMLUtil.h"
#include "game/app/IQXAutomationSystem.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/QXRenderingSystem.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/IZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKStartupLocation.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"

IZKUMessageHandler* QXGame::spShutdownBus = nullptr;

namespace
{
constexpr eAllocBucket kAllocBucketGame = kAllocBucketGeneral;

// The payload of a bool message, or null when the message is of another class: a message made
// from data may carry the type's name with the wrong payload.
ZKUBoolMessage const* asBoolMessage(ZKUMessage const& message)
{
    return dynamic_cast<ZKUBoolMessage const*>(&message);
}
} // namespace

QXGame::QXGame(QXStartupArgs const& startupArgs, IZKUTimekeeper& realTime, IZKUTimekeeper& gameTime,
               IZKAResourceSystem* resourceSystem, unsigned int const& startTime,
               IQXAutomationSystem& automation, ZKPropertyMapFactory const& propertyMapFactory,
               FrameSteps const& steps, IZKStoryManager* stories)
    : ZKUListener(*IZKUMessageHandler::getMessageManager()), mUtilsListeners(getMessageHandler()),
      mStartupArgs(startupArgs), mRealTime(realTime), mGameTime(gameTime), mpResourceSystem(resourceSystem),
      mStartTime(startTime), mAutomation(automation), mPropertyMapFactory(propertyMapFactory), mSteps(steps),
      mpStories(stories), mInTool(startupArgs.getToolStartup())
{
    IZKUMessageHandler& bus = getMessageHandler();
    for (unsigned int type :
         {ZKUMsg::ExitApp, ZKUMsg::ExitAppCheck, ZKAMsg::ResourceNotFoundError,
          QXMessageTypes::ReleaseWiiStrapScreenResources, ZKUMsg::LostAppFocus, ZKUMsg::GainedAppFocus,
          QXMessageTypes::LoadSetting, QXMessageTypes::LoadSettingWithNoStory,
          QXMessageTypes::UnloadSettingAndSaveToExit, ZKAMsg::SettingFullyLoaded,
          ZKUMsg::HomeButtonMenuActivation})
    {
        bus.subscribeToMessage(type, this);
    }
    bus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeGUICursors));
    pushGeneralCursor();

    spShutdownBus = &bus;
    ResetShutdownHandler::setSoundShutdownCallback(&soundShutdown);
    ResetShutdownHandler::setGraphicsShutdownCallback(&graphicsShutdown);
}

QXGame::~QXGame()
{
    // A reset requested during teardown must not reach a bus that is about to go.
    if (spShutdownBus == &getMessageHandler())
    {
        spShutdownBus = nullptr;
    }
}

void QXGame::pushGeneralCursor()
{
    ZKURefCountedPtr<IZKPropertyMap> request(mPropertyMapFactory.createPropertyMap(kAllocBucketGame));
    if (request.get() == nullptr)
    {
        return;
    }
    request->setProperty(kCursorNameToken, ZKStringToken("General"), kAllocBucketGame);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, request));
}

void QXGame::onStartupCompletion(ZKAGameUserSettings const& userSettings)
{
    IZKUMessageHandler& bus = getMessageHandler();
    bus.dispatchMessage(ZKUMessage(ZKUMsg::EndStartupPhase));
    mAutomation.runAutomatedScript(ZKStringToken(mStartupArgs.getAutomationScriptName()));

    ZKStartupLocation const& location =
        determineStartupSetting(mStartupArgs.getStartupLocation(), userSettings.getStartupLocation());
    ZKStringToken storyList("ToolStartupGameStories");
    if (!mInTool && !location.isValid())
    {
        bus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle,
                                                        ZKUnicodeStringToken(getLocalizedStrapScreen())));
        if (mpResourceSystem != nullptr)
        {
            mpResourceSystem->waitUntilPreGameResourcesAreLoaded();
        }
        storyList =
            ZKStringToken(userSettings.getFastIntro() ? "FastIntroGameStories" : "RetailStartupGameStories");
    }
    if (mpStories != nullptr)
    {
        mpStories->initialize(storyList);
    }
    initRandomSeed(!mStartupArgs.getAutomationScriptName().empty() || location.isValid(), userSettings);
    if (mpResourceSystem != nullptr)
    {
        mpResourceSystem->update();
    }
}

ZKStartupLocation const& QXGame::determineStartupSetting(ZKStartupLocation const& first,
                                                         ZKStartupLocation const& second)
{
    return first.isValid() ? first : second;
}

char16_t const* QXGame::getLocalizedStrapScreen()
{
    switch (SCGetLanguage())
    {
    case SC_LANG_JAPANESE:
        return u"US_JPN_StrapScreen.pkg";
    case SC_LANG_ENGLISH:
        return u"US_ENG_StrapScreen.pkg";
    case SC_LANG_GERMAN:
        return u"US_GER_StrapScreen.pkg";
    case SC_LANG_FRENCH:
        return u"US_FRA_StrapScreen.pkg";
    case SC_LANG_SPANISH:
        return u"US_SPA_StrapScreen.pkg";
    case SC_LANG_ITALIAN:
        return u"US_ITA_StrapScreen.pkg";
    case SC_LANG_DUTCH:
        return u"US_NED_StrapScreen.pkg";
    default:
        OSReport("*** Unsupported language detected, defaulting to [ ENGLISH ]\n");
        return u"US_ENG_StrapScreen.pkg";
    }
}

void QXGame::initRandomSeed(bool scriptNamed, IZKAUserSettings const& settings)
{
    int const mode = settings.getRandomInitialization();
    if (mode == 1 || (mode == 2 && !scriptNamed))
    {
        ZKURandom::setRandomSeed(SAL::getInstance()->getCurrentTime());
    }
}

void QXGame::run()
{
    SAL& sal = *SAL::getInstance();
    bool keepGoing = true;
    while (keepGoing && !mExitRequested)
    {
        unsigned int const frameStart = sal.getCurrentTime();
        keepGoing = sal.update();
        ResetShutdownHandler::possiblyResetOrShutdown();
        update();
        waitForFrameEnd(frameStart);
    }
    shutdown();
}

void QXGame::waitForFrameEnd(unsigned int frameStart) const
{
    SAL const& sal = *SAL::getInstance();
    // Unsigned, so a wrap of the millisecond clock still gives the true elapsed time.
    for (unsigned int elapsed = sal.getCurrentTime() - frameStart;
         mFrameCapEnabled && elapsed < kFrameRateCap; elapsed = sal.getCurrentTime() - frameStart)
    {
        // Asleep for all but the last millisecond; that one is waited out on the clock, as sleeping
        // may overshoot.
        unsigned int const left = kFrameRateCap - elapsed;
        if (left > 1)
        {
            OSSleepTicks(static_cast<OSTime>(left - 1) * (OS_TIMER_CLOCK / 1000));
        }
    }
}

void QXGame::update()
{
    if (mHibernating)
    {
        return;
    }
    if (mSkipCount > 0)
    {
        --mSkipCount;
        return;
    }
    if (!mPaused)
    {
        mRealTime.update();
        mGameTime.update();
        SAL::getInstance()->pollGamePads();
    }
    onUpdate();
}

bool QXGame::isSimulationRunning() const
{
    return mpResourceSystem != nullptr && mpResourceSystem->getState() == 1;
}

void QXGame::measure(IZKUpdateable* system, char const* label)
{
    if (system != nullptr)
    {
        mAutomation.updateSystemAndMeasureTime(*system, label);
    }
}

void QXGame::step(IZKUpdateable* system)
{
    if (system != nullptr)
    {
        system->update();
    }
}

void QXGame::onUpdate()
{
    if (mPaused)
    {
        measure(mSteps.renderingSystem, "updateandrender");
        return;
    }
    IZKMemoryManager& memory = *IZKMemoryManager::getInstance();
    if (mStartupArgs.getMemoryIntegrity())
    {
        memory.checkMemoryIntegrity(IZKMemoryManager::kIntegrityCheckQuick);
    }
    unsigned int const now = SAL::getInstance()->getCurrentTime();
    mAutomation.reccordFrameStartTime();

    struct BusUpdate : IZKUpdateable
    {
        explicit BusUpdate(IZKUMessageHandler& bus) : bus(bus) {}
        void update() override { bus.update(); }
        IZKUMessageHandler& bus;
    } busUpdate(getMessageHandler());
    measure(&busUpdate, "msgmgr");

    bool const running = isSimulationRunning();
    if (running)
    {
        step(mSteps.physicsWorld);
    }
    measure(mSteps.attachmentMgr, "attachmgr");
    if (running)
    {
        step(mSteps.taskSystem);
        measure(mSteps.environmentalMgr, "envmgr");
        measure(mSteps.cameraMgr, "cameramgr");
    }
    measure(mSteps.delayTimer, "delaytimer");
    step(mSteps.soundContactMgr);
    step(mSteps.inputInitializer);
    step(mSteps.meshTransformModifier);
    step(mSteps.cumulativeSizeSoundPlayer);
    if (running)
    {
        measure(mSteps.soundPlayer, "soundplayer");
    }
    measure(mSteps.soundMgr, "updatesoundmgr");
    if (running)
    {
        measure(mSteps.soundEmitterMgr, "soundemittermanager");
        measure(mSteps.particleMgr, "updateparticlemgr");
    }
    mAutomation.update();
    if (mStartupArgs.getAutoplay() && now - mStartTime > kAutoplayDuration)
    {
        mExitRequested = true;
    }
    // Requested bundles load a step each frame, within the precacher's time budget.
    if (mpResourceSystem != nullptr)
    {
        mpResourceSystem->update();
    }
    measure(mSteps.settingMgr, "entmgr");
    // Nothing new is drawn once the graphics shutdown callback has blacked the screen.
    if (!ResetShutdownHandler::pendingResetOrShutdown())
    {
        measure(mSteps.renderingSystem, "updateandrender");
    }
    if (running)
    {
        measure(mSteps.particleMgr, "updateparticlemgr");
    }
    memory.incrementFrame();
    memory.reportHeap(0);
    memory.resetHeap(0);
}

void QXGame::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::ExitApp)
    {
        mExitRequested = true;
    }
    else if (type == ZKUMsg::ExitAppCheck)
    {
        SAL::getInstance()->shutDown();
    }
    else if (type == QXMessageTypes::ReleaseWiiStrapScreenResources)
    {
        getMessageHandler().dispatchMessage(ZKUnicodeStringTokenMessage(
            ZKAMsg::RemoveResourceBundle, ZKUnicodeStringToken(getLocalizedStrapScreen())));
    }
    else if (type == ZKUMsg::LostAppFocus)
    {
        if (ZKUBoolMessage const* lost = asBoolMessage(message))
        {
            lost->getValue() ? hibernate(true) : appPause(true);
        }
    }
    else if (type == ZKUMsg::GainedAppFocus)
    {
        mHibernating ? hibernate(false) : appPause(false);
    }
    else if (type == QXMessageTypes::LoadSetting || type == QXMessageTypes::LoadSettingWithNoStory ||
             type == QXMessageTypes::UnloadSettingAndSaveToExit)
    {
        // Loading screens run as fast as loading allows, unless the HOME menu holds the display.
        if (!mHomeMenuActive)
        {
            mFrameCapEnabled = false;
            setVsyncOverrideDisable(true);
        }
        mSettingLoadInProgress = true;
    }
    else if (type == ZKAMsg::SettingFullyLoaded)
    {
        if (!mHomeMenuActive)
        {
            mFrameCapEnabled = true;
            setVsyncOverrideDisable(false);
        }
        mSettingLoadInProgress = false;
    }

    if (type == ZKUMsg::HomeButtonMenuActivation)
    {
        if (ZKUBoolMessage const* activation = asBoolMessage(message))
        {
            // The menu runs at the display's retrace rate; closing it restores the cap, and a load
            // under way runs fast again.
            bool const opens = activation->getValue();
            mFrameCapEnabled = !opens;
            if (opens || mSettingLoadInProgress)
            {
                setVsyncOverrideDisable(!opens);
            }
            mHomeMenuActive = opens;
        }
    }
}

void QXGame::setVsyncOverrideDisable(bool disable) const
{
    IRALDevice* const device = mSteps.renderer != nullptr ? mSteps.renderer->getRALDevice() : nullptr;
    if (device != nullptr)
    {
        device->setVsyncOverrideDisable(disable);
    }
}

void QXGame::hibernate(bool hibernating)
{
    mHibernating = hibernating;
    if (!hibernating)
    {
        // The first frame after waking is dropped whole, so the timekeepers' next update sees the
        // long gap and clamps it.
        mSkipCount = 1;
    }
}

void QXGame::appPause(bool paused)
{
    if (SAL::getInstance()->appFocusDisabled())
    {
        return;
    }
    getMessageHandler().dispatchMessage(ZKUMessage(paused ? ZKUMsg::Pause : ZKUMsg::UnPause));
    mPaused = paused;
    if (mSteps.pausedDrawing != nullptr)
    {
        mSteps.pausedDrawing->setPaused(paused);
    }
}

void QXGame::shutdown()
{
    IZKMemoryManager::getInstance()->disableDeallocationStack();
    SAL::getInstance()->uninstallPerfCounters("PellamorApp");
    if (mpResourceSystem != nullptr)
    {
        mpResourceSystem->unloadPreCachedResources();
    }
    onShutdown();
}

void QXGame::onShutdown()
{
    IZKUMessageHandler& bus = getMessageHandler();
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, ZKStringToken("PlayerCursor"), nullptr));
    for (unsigned int type :
         {ZKUMsg::LostAppFocus, ZKUMsg::GainedAppFocus, ZKUMsg::ExitApp, ZKUMsg::ExitAppCheck,
          ZKAMsg::ResourceNotFoundError, QXMessageTypes::ReleaseWiiStrapScreenResources})
    {
        bus.unsubscribeToMessage(type, this);
    }
    if (mpStories != nullptr)
    {
        mpStories->destroyStories();
    }
    mAutomation.submitAutomationTests();
    ZKUXMLUtil::cleanupZKUXMLUtilStatics();
    if (mpResourceSystem != nullptr)
    {
        mpResourceSystem->getResourceManager().evictUnusedResources();
    }
}

void QXGame::soundShutdown()
{
    if (spShutdownBus != nullptr)
    {
        spShutdownBus->dispatchMessage(ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, true));
    }
}

void QXGame::graphicsShutdown()
{
    VISetBlack(true);
    VIFlush();
    VIWaitForRetrace();
}
