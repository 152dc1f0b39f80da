#pragma once
#include "core/message/ZKUListener.h"
#include "core/message/ZKUtilsListeners.h"

class IQXAutomationSystem;
class IZKAResourceSystem;
class IZKRRenderer;
class IZKAUserSettings;
class IZKStoryManager;
class IZKUpdateable;
class IZKUTimekeeper;
class QXRenderingSystem;
class QXStartupArgs;
class ZKAGameUserSettings;
class ZKPropertyMapFactory;
class ZKStartupLocation;

// Runs the game once every service exists: steps the services in a fixed order once a frame at the
// frame cap, reacts to exit, focus, setting-load and HOME-menu messages, and carries out the
// start-up and shutdown sequences. It owns none of the services it steps.
class QXGame : public ZKUListener
{
public:
    // Milliseconds a frame lasts at least while the cap is on.
    static constexpr unsigned int kFrameRateCap = 33;
    // An autoplay run ends on the first frame this long after the start time.
    static constexpr unsigned int kAutoplayDuration = 300000;

    // The services stepped each frame, named after their steps. A service whose subsystem is not
    // built yet is null and its step is skipped.
    struct FrameSteps
    {
        IZKUpdateable* physicsWorld = nullptr;
        IZKUpdateable* attachmentMgr = nullptr;
        IZKUpdateable* taskSystem = nullptr;
        IZKUpdateable* environmentalMgr = nullptr;
        IZKUpdateable* cameraMgr = nullptr;
        IZKUpdateable* delayTimer = nullptr;
        IZKUpdateable* soundContactMgr = nullptr;
        IZKUpdateable* inputInitializer = nullptr;
        IZKUpdateable* meshTransformModifier = nullptr;
        IZKUpdateable* cumulativeSizeSoundPlayer = nullptr;
        IZKUpdateable* soundPlayer = nullptr;
        IZKUpdateable* soundMgr = nullptr;
        IZKUpdateable* soundEmitterMgr = nullptr;
        IZKUpdateable* particleMgr = nullptr;
        IZKUpdateable* settingMgr = nullptr;
        IZKUpdateable* renderingSystem = nullptr;
        // The same rendering system, told when the game pauses and resumes: while paused an
        // external menu is drawn without being updated.
        QXRenderingSystem* pausedDrawing = nullptr;
        // The renderer whose device presents without waiting for the vertical retrace while a
        // setting loads.
        IZKRRenderer* renderer = nullptr;
    };

    // Listens on the message bus singleton. The resource system may be null while it is not built:
    // the steps that need loaded content then never run. startTime is read at every frame. Without
    // a story manager no story starts.
    QXGame(QXStartupArgs const& startupArgs, IZKUTimekeeper& realTime, IZKUTimekeeper& gameTime,
           IZKAResourceSystem* resourceSystem, unsigned int const& startTime, IQXAutomationSystem& automation,
           ZKPropertyMapFactory const& propertyMapFactory, FrameSteps const& steps,
           IZKStoryManager* stories = nullptr);
    ~QXGame() override;

    // Ends the start-up phase, runs the automation script, requests the strap screen and starts the
    // start-up stories; once, before run.
    void onStartupCompletion(ZKAGameUserSettings const& userSettings);
    // The frame loop: returns when the system layer's pump says stop or an exit was requested,
    // after the frame in which that happened, and after the shutdown sequence.
    void run();
    // One frame's gatekeeping (hibernation, dropped frames, pause), then onUpdate.
    void update();
    void onUpdate();
    void processMessage(ZKUMessage const& message) override;

    void hibernate(bool hibernating);
    void appPause(bool paused);

    // The first location when it is valid, else the second.
    static ZKStartupLocation const& determineStartupSetting(ZKStartupLocation const& first,
                                                            ZKStartupLocation const& second);
    // The strap-screen package of the console's language; English for a language without one.
    static char16_t const* getLocalizedStrapScreen();

    bool isExitRequested() const { return mExitRequested; }
    bool isFrameCapEnabled() const { return mFrameCapEnabled; }
    bool isPaused() const { return mPaused; }
    bool isHibernating() const { return mHibernating; }
    bool isHomeMenuActive() const { return mHomeMenuActive; }
    bool isSettingLoadInProgress() const { return mSettingLoadInProgress; }

private:
    // Returns once the frame cap's time since frameStart has passed, or at once while the cap is off.
    void waitForFrameEnd(unsigned int frameStart) const;
    // Switches the render device's vsync override; without a renderer or device nothing happens.
    void setVsyncOverrideDisable(bool disable) const;
    void shutdown();
    void onShutdown();
    void initRandomSeed(bool scriptNamed, IZKAUserSettings const& settings);
    void pushGeneralCursor();
    // The game simulation runs: the content-dependent steps may run.
    bool isSimulationRunning() const;
    void measure(IZKUpdateable* system, char const* label);
    static void step(IZKUpdateable* system);
    static void soundShutdown();
    static void graphicsShutdown();

    static IZKUMessageHandler* spShutdownBus;

    ZKUtilsListeners mUtilsListeners;
    QXStartupArgs const& mStartupArgs;
    IZKUTimekeeper& mRealTime;
    IZKUTimekeeper& mGameTime;
    IZKAResourceSystem* mpResourceSystem;
    unsigned int const& mStartTime;
    IQXAutomationSystem& mAutomation;
    ZKPropertyMapFactory const& mPropertyMapFactory;
    FrameSteps mSteps;
    IZKStoryManager* mpStories;

    bool mExitRequested = false;
    bool mInTool;
    unsigned int mSkipCount = 0;
    bool mHibernating = false;
    bool mPaused = false;
    bool mFrameCapEnabled = true;
    bool mSettingLoadInProgress = false;
    bool mHomeMenuActive = false;
};
