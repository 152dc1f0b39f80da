#pragma once
#include "core/file/ZKRawResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "resource/IZKExternalMenu.h"

#include "console/MTX.h"
#include "console/TPL.h"
#include "homemenu/HBM.h"

class IRALDevice;
class IZKUResourceManager;
class ZKAGameUserSettings;
class ZKUResourceName;
class ZKUTimekeeper;
struct GXRenderModeObj;

// The console's HOME menu over the game: opens on the HOME button once the game allows it and no
// setting is loading, pauses the game while open, runs and draws the menu library in fixed 1/60 s
// steps of real time, and carries out the player's choice (close, return to the console menu,
// reset).
class WiiHomeMenu : public IZKExternalMenu, public ZKUListener
{
public:
    // The library's sound work area.
    static constexpr unsigned int kSoundBufferSize = 100096;
    static constexpr unsigned int kWorkAreaSize = 0x80000;

    // Requests the language's menu package when the settings precache.
    WiiHomeMenu(IZKUMessageHandler& bus, IZKUResourceManager& resources, ZKUTimekeeper const& realTime,
                ZKAGameUserSettings const& settings);
    ~WiiHomeMenu() override;

    // Creates the library once; false, with a report naming what is missing, while one of its six
    // files cannot be loaded.
    bool init() override;
    void update() override {}
    bool draw(IRALDevice& device, bool paused) override;
    bool isActive() const override { return mInitialised && mState == kOpen; }
    void processMessage(ZKUMessage const& message) override;

    // The package of the console's language; English for a language without one.
    static char16_t const* decideLanguagePackage();
    // The menu's orthographic projection for the video mode the frame is drawn in.
    static void getProjection(GXRenderModeObj const& mode, bool wide, unsigned int tvFormat, Mtx44 out);

private:
    enum eState
    {
        kClosed = 0,
        kOpen = 2,
        kChoosing = 3,
    };
    enum eResource
    {
        kLayout,
        kSpeakerSounds,
        kMessages,
        kConfig,
        kIcon,
        kSounds,
        kResourceCount,
    };

    void enterHomeMenu();
    void exitHomeMenu();
    void updateInternals();
    void saveGameAndTerminateGame();
    void doNintendoDraw(IRALDevice& device);
    // False when any of the six files is missing; every missing one is reported.
    bool loadResources(int language);
    bool requestLoad(char16_t const* file, eResource resource);
    void createLibrary();
    void allocKpads();
    void deallocKpads();
    // Reads each remote's newest states into its buffer; a remote that is not connected gets none.
    void readControllers();
    unsigned int takeSteps();

    IZKUResourceManager& mResources;
    ZKUTimekeeper const& mRealTime;
    ZKAGameUserSettings const& mSettings;
    HBMDataInfo mInfo{};
    ZKURefCountedConstPtr<ZKRawResource> mFiles[kResourceCount];
    unsigned char* mpSoundBuffer = nullptr;
    void* mpWorkArea = nullptr;
    TPLPalette mIcon{};
    HBMControllerData mControllers{};
    KPADStatus* mpStates[4] = {};
    eState mState = kClosed;
    bool mInitialised = false;
    bool mWide;
    bool mHomeMessagesAllowed = false;
    bool mSettingReady = true;
    unsigned int mTvFormat;
    unsigned int mLastTime = 0;
    float mAccumulator = 0.0f;
    int mFramesShown = 0;
};
