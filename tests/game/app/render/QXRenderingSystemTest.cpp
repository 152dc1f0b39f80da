/*
 * Runs the rendering system's update on a started renderer, with fakes in place of the frame
 * renderer, the setting, the menu and an updateable. The updateable and the frame renderer append
 * to one shared log, so a single comparison shows the order of their calls. The arguments of the
 * last draw stay in the recording renderer, where the test reads them. A second test compares the
 * renderer's global callbacks before, during and after the life of a system.
 */
#include "game/app/render/QXRenderingSystem.h"

#include "game/app/render/IQXAppRenderer.h"
#include "game/setting/IQXSettingManager.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "resource/IZKExternalMenu.h"

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Records what the frame renderer was asked to draw, after what.
struct RecordingAppRenderer : IQXAppRenderer
{
    explicit RecordingAppRenderer(Log& log) : log(log) {}
    void drawApp(bool deferPresent, ZKRLightContext* lights, IQXUIManager*, IZKRShadowManager*,
                 IZKExternalMenu* menu, ZKIdentifier const& backdropName, IZKWater*, bool debugLayers,
                 bool paused) override
    {
        log.push_back("draw");
        this->deferPresent = deferPresent;
        this->lights = lights;
        this->menu = menu;
        backdrop = backdropName;
        this->debugLayers = debugLayers;
        this->paused = paused;
    }
    int getCurrentFrameID() const override { return 0; }
    void skipFrames(unsigned int) override {}

    Log& log;
    // These defaults differ from what the first update is expected to pass, so a value that
    // drawApp never received shows up as a failure.
    bool deferPresent = false;
    // A non-null pointer that is only compared, never followed. Starting from null would hide a
    // missing call, because null is the expected value.
    ZKRLightContext* lights = reinterpret_cast<ZKRLightContext*>(1);
    IZKExternalMenu* menu = nullptr;
    ZKIdentifier backdrop;
    bool debugLayers = false;
    bool paused = true;
};

struct Backdrop : IQXSettingManager
{
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
    ZKRLightRig* getLightRig() const override { return nullptr; }
    ZKIdentifier getBackdropName() const override { return ZKIdentifier(ZKStringToken("Exhibit")); }
    int getSettingType() const override { return 1; }
};

struct LoggedUpdateable : IZKUpdateable
{
    explicit LoggedUpdateable(Log& log) : log(log) {}
    void update() override { log.push_back("updateables"); }
    Log& log;
};

struct IdleMenu : IZKExternalMenu
{
    bool init() override { return true; }
    void update() override {}
    bool draw(IRALDevice&, bool) override { return false; }
    bool isActive() const override { return false; }
};

class QXRenderingSystemTest : public StartedRendererTest
{
protected:
    QXRenderingSystemTest() { start(); }

    Log mLog;
    RecordingAppRenderer mApp{mLog};
    Backdrop mSettings;
    IdleMenu mMenu;
};

TEST_F(QXRenderingSystemTest, UpdatesTheUpdateablesThenDrawsTheSettingDeferred)
{
    LoggedUpdateable updateable(mLog);
    mRenderer->getUpdateables().addUpdateable(updateable);
    QXRenderingSystem system(mSettings, *mRenderer, mApp, nullptr, nullptr, &mMenu, mIds, mTime);
    system.update();
    // The updateable is a local and the renderer holds on to it, so it must be taken out before
    // the test returns.
    mRenderer->getUpdateables().removeUpdateable(updateable);
    EXPECT_EQ(mLog, (Log{"updateables", "draw"}));
    EXPECT_TRUE(mApp.deferPresent);
    EXPECT_EQ(mApp.lights, nullptr);
    EXPECT_EQ(mApp.menu, &mMenu);
    EXPECT_EQ(mApp.backdrop, ZKIdentifier(ZKStringToken("Exhibit")));
    EXPECT_TRUE(mApp.debugLayers);
    EXPECT_FALSE(mApp.paused);
    system.setPaused(true);
    // Pausing does not stop the drawing: this update still reaches drawApp and only changes the
    // flag it passes.
    system.update();
    EXPECT_TRUE(mApp.paused);
}

TEST_F(QXRenderingSystemTest, ItsTimeCallbackIsGlobalWhileItLives)
{
    ZKRMaterialCB::CallbackGroup const& global = mRenderer->getGlobalCallbackManager().getGlobalCallbacks();
    // A copy, whereas global refers to the live group. The last check can therefore compare the
    // list with its state before the system existed.
    auto const before = global.getCallbacks();
    {
        QXRenderingSystem system(mSettings, *mRenderer, mApp, nullptr, nullptr, nullptr, mIds, mTime);
        ASSERT_EQ(global.getCallbacks().size(), before.size() + 1);
    }
    // The whole list is compared, not just its size, so the destructor must remove its own
    // callback and leave the others in their order.
    EXPECT_EQ(global.getCallbacks(), before);
}
} // namespace
