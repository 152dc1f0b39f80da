/*
 * Draws frames through the simple app renderer on a recording device, with fakes for the view,
 * water, cameras, menu, shadows, UI and disc-error layer. The fakes note which process map slots
 * were enabled when geometry was collected, and the device's call list shows what was drawn and
 * presented. A frame is presented only when the next one starts, so a test that asks what was
 * shown draws once more before it looks. The fixture registers the message types, starts the
 * renderer and installs the system layer before it builds the frame renderer.
 */
#include "game/app/render/QXSimpleAppRenderer.h"

#include "core/platform/SALWii.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/render/BlurMaterialServer.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/gui/IQXUIManager.h"
#include "logic/AllocationCounter.h"
#include "physics/IZKWater.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/IZKRProcessList.h"
#include "render/IZKRShadowManager.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRAABox.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRShadowCamera.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/particle/ZKRParticleManager.h"
#include "resource/IZKExternalMenu.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <algorithm>
#include <array>

namespace
{
using Enabled = std::array<bool, kZKRProcessSlotCount>;

// Copies the flags at the moment of the call. The renderer switches slots on and off within a
// frame, so reading the map afterwards would not show what a collection saw.
Enabled enabledOf(ZKRProcessMap const& map)
{
    Enabled enabled{};
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        enabled[slot] = map[slot].enabled;
    }
    return enabled;
}

// Geometry that draws nothing: the lists keep it, and skip it when drawing, having no material.
struct SilentGeometry : ZKRGeometryData
{
    void submit(IRALDevice&) const override {}
};

// Hands one piece of geometry to every enabled slot of the map, as a model would.
void addToEnabledSlots(ZKRProcessMap& map, SilentGeometry& geometry)
{
    // The entry stores the address of this transform and the list is used after this function has
    // returned, so a plain local would leave the list with a dangling pointer.
    static ZKUTransform const where;
    static ZKUVector3 const position;
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        // The null check is needed because the overlay map has no list in slots 2 and 3.
        if (map[slot].enabled && map[slot].list != nullptr)
        {
            map[slot].list->Add(ZKRProcessListEntry(&geometry, nullptr, &where, position, nullptr));
        }
    }
}

// The two collectGeometry overloads are told apart on purpose: the one with groups collects the
// scene, the other a given list of entities, such as those in water or kept sharp. Each has its
// own record and its own switch for adding geometry, and both switches start off, so by default
// the view draws nothing.
class FakeView : public IZKViewRenderer
{
public:
    void collectGeometry(int, ZKRProcessMap& map, Groups groups, Entities const*) override
    {
        sceneCollections.push_back(enabledOf(map));
        groupCounts.push_back(groups.size());
        if (drawsSomething)
        {
            addToEnabledSlots(map, geometry);
        }
    }
    void collectGeometry(Entities, int, ZKRProcessMap& map) override
    {
        listCollections.push_back(enabledOf(map));
        if (listsDrawSomething)
        {
            addToEnabledSlots(map, geometry);
        }
    }
    IZKEntityRenderer* getRendererForEntity(IZKEntity const&) override { return nullptr; }
    IZKEntity* getMeshOwner(ZKRModelMesh&) override { return nullptr; }

    bool drawsSomething = false;
    bool listsDrawSomething = false;
    SilentGeometry geometry;
    std::vector<Enabled> sceneCollections;
    std::vector<Enabled> listCollections;
    std::vector<std::size_t> groupCounts;
};

// Records the flags but adds no geometry, so water alone does not make a frame count as drawn.
struct FakeWater : IZKWater
{
    void collectGeometry(int, ZKRProcessMap& map, IZKViewRenderer&) override
    {
        collections.push_back(enabledOf(map));
    }
    bool waterOcclusionEnabled() const override { return occlusion; }
    void removeWaterEntity(unsigned int) override {}
    void registerWaterShape(hkpRigidBody const&, eZKCollisionLayer, ZKUTransform const&, unsigned int) override {}
    bool isPointInWater(ZKUVector3 const&) const override { return false; }

    bool occlusion = true;
    std::vector<Enabled> collections;
};

struct FakeCameras : IQXCameraMgr
{
    ZKRCamera* getCurrentCamera() const override { return camera; }
    ZKRAABox const& getCurrentCameraShadowBox() const override { return box; }
    void addCamera(ZKCameraBase*) override {}
    void removeCamera(ZKCameraBase*) override {}
    void setCurrentCamera(ZKRCamera*, ZKRAABox const*) override {}
    bool hasCurrentCamera() const override { return camera != nullptr; }
    void setCurrentCameraPos(ZKUVector3 const&, bool) override {}
    ZKUVector3 getCurrentCameraPos() const override { return {}; }
    void setCurrentCameraDirection(ZKUVector3 const&, bool) override {}

    // Tests change this between frames; null stands for a game without a current camera.
    ZKRCamera* camera = nullptr;
    ZKRAABox box{ZKUVector3(0.0f, 7.5f, 0.0f), 40.0f, 15.0f, 40.0f};
};

struct SimpleAppRendererFakeMenu : IZKExternalMenu
{
    bool init() override { return true; }
    void update() override { ++updates; }
    bool draw(IRALDevice&, bool paused) override
    {
        // Noted on each call, so the vector gives both how often the menu was drawn and the paused
        // state of each draw.
        drawnPaused.push_back(paused);
        return draws;
    }
    bool isActive() const override { return active; }

    bool active = true;
    bool draws = true;
    int updates = 0;
    std::vector<bool> drawnPaused;
};

struct FakeShadows : IZKRShadowManager
{
    bool init() override { return true; }
    bool isEnabled() const override { return enabled; }
    ZKRShadowCamera* getShadowCamera() override { return &camera; }
    bool beginGenerate(ZKRCamera const&, ZKRAABox const& shadowBox) override
    {
        // Keeps the address and not a copy, so a test can tell that the camera manager's own box
        // was passed.
        boxes.push_back(&shadowBox);
        return true;
    }
    bool endGenerate(ZKRCamera const&, bool) override
    {
        ++ends;
        return true;
    }
    void setIntensity(float) override {}
    float getIntenisty() const override { return 1.0f; }

    bool enabled = true;
    ZKRShadowCamera camera;
    std::vector<ZKRAABox const*> boxes;
    int ends = 0;
};

struct FakeUI : IQXUIManager
{
    bool isObscuringViewOpen() const override { return obscuring; }
    bool hasPreGameLayerRendering() const override { return false; }
    void collectPreGameLayerRendering() override {}
    void doPreGameLayerRendering() override {}
    // Reports a post-game layer at all times, while the pre-game layer is reported as absent, so a
    // frame given this UI has exactly one layer to draw.
    bool hasPostGameLayerRendering() const override { return true; }
    void collectPostGameLayerRendering() override {}
    void doPostGameLayerRendering() override { ++postLayers; }

    bool obscuring = false;
    int postLayers = 0;
};

// The system layer's disc-error side: the error-renderer mutex and the pending error display.
class ErrorScreenSAL : public SALWii
{
public:
    // While held is true the mutex cannot be taken, as if the error display owned the screen.
    bool acquireErrorRendererMutex() override { return !held; }
    bool releaseErrorRendererMutex() override
    {
        // Counted so that tests can compare releases with successful acquisitions.
        ++releases;
        return true;
    }
    bool displayPendingError() override { return false; }

    bool held = false;
    int releases = 0;
};

class QXSimpleAppRendererTest : public StartedRendererTest
{
protected:
    QXSimpleAppRendererTest()
    {
        // Every message type gets its own id, as in the program: left unregistered, the selection
        // draw and the magic-moment switch would share id 0.
        QXMessageRegistrationManager().registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                                               *ZKUMessageFactory::getMessageFactory());
        start();
        SAL::setInstance(&mSal);
        // The setting stays out of play until a test assigns mSettings.setting; only then can the
        // renderer reach this water through it.
        mSetting.water = &mWater;
        // Built here and not in the member list because it needs the started renderer and the
        // registered messages. The optional also lets a test destroy it and build it again with
        // other resources.
        mFrameRenderer.emplace(mSettings, mBus, mView, mRenderer->getParticleManager(), *mRenderer, mIds, mModes, mCameras,
                               mFrameID, mResources, mErrors);
        mCameras.camera = &mCamera;
    }
    ~QXSimpleAppRendererTest() override
    {
        // Destroyed first, while the system layer, the fakes it refers to and the started renderer
        // all still exist.
        mFrameRenderer.reset();
        SAL::setInstance(nullptr);
    }

    // Always defers the present and passes neither water nor debug layers. Tests that need those
    // call drawApp themselves.
    void draw(IZKExternalMenu* menu = nullptr, IZKRShadowManager* shadows = nullptr, bool paused = false,
              IQXUIManager* ui = nullptr)
    {
        app().drawApp(true, nullptr, ui, shadows, menu, ZKIdentifier(ZKStringToken("Exhibit")), nullptr,
                      false, paused);
    }
    QXSimpleAppRenderer& app() { return *mFrameRenderer; }
    long count(char const* call) const { return std::ranges::count(mpDevice->calls, call); }

    ErrorScreenSAL mSal;
    FakeSetting mSetting;
    FakeSettingManager mSettings;
    FakeView mView;
    FakeWater mWater;
    FakeCameras mCameras;
    ZKRPerspectiveCamera mCamera;
    ZKRMaterialModeManager mModes;
    NullResourceManager mResources;
    RecordingErrorHandler mErrors;
    // The renderer is given this variable and counts its frames in it, so tests read the number
    // here without asking the renderer.
    int mFrameID = 0;
    std::optional<QXSimpleAppRenderer> mFrameRenderer;
};

TEST_F(QXSimpleAppRendererTest, EachFrameIsPresentedAtTheStartOfTheNext)
{
    draw();
    EXPECT_EQ(count("beginScene"), 1);
    EXPECT_EQ(count("flip"), 0);
    EXPECT_TRUE(app().isPresentPending());
    mpDevice->calls.clear();
    draw();
    // Gives the position of the first such call in the device's list, so two positions can be
    // compared for order.
    auto const at = [&](char const* call)
    { return std::ranges::find(mpDevice->calls, call) - mpDevice->calls.begin(); };
    EXPECT_EQ(count("flip"), 1);
    EXPECT_LT(at("flip"), at("beginScene"));
    EXPECT_EQ(app().getCurrentFrameID(), 2);
    EXPECT_EQ(mFrameID, 2);
}

TEST_F(QXSimpleAppRendererTest, SkippedFramesDrawAndPresentNothingThenTheFrameBeforeIsPresented)
{
    draw();
    // With two frames to skip, the next two draws leave the device untouched and the frame number
    // at 1. The third draw presents frame 1, which was still waiting, and then begins frame 2.
    app().skipFrames(2);
    app().skipFrames(1); // a smaller request leaves the pending one
    mpDevice->calls.clear();
    draw();
    draw();
    EXPECT_TRUE(mpDevice->calls.empty());
    EXPECT_EQ(mFrameID, 1);
    draw();
    EXPECT_EQ(count("flip"), 1);
    EXPECT_EQ(count("beginScene"), 1);
    EXPECT_EQ(mFrameID, 2);
}

TEST_F(QXSimpleAppRendererTest, AFrameInWhichNothingDrewIsShownBlack)
{
    struct Case
    {
        char const* what;
        bool menuDraws;
        bool sceneDraws;
        bool black;
    };
    for (Case const& c : {Case{"nothing", false, false, true}, Case{"the menu", true, false, false},
                          Case{"the scene", false, true, false}})
    {
        SimpleAppRendererFakeMenu menu;
        // An inactive menu leaves the view in charge, so the scene case draws through the view and
        // the case with nothing draws through neither.
        menu.active = c.menuDraws;
        mView.drawsSomething = c.sceneDraws;
        draw(&menu);
        // The first draw of a case presents what the case before it left pending; this one
        // presents the frame of the case itself, and only its result is checked.
        draw();
        EXPECT_EQ(mpDevice->getBlack(), c.black) << c.what;
    }
}

TEST_F(QXSimpleAppRendererTest, NothingIsDrawnWhileTheErrorDisplayHoldsTheScreen)
{
    mSal.held = true;
    draw();
    EXPECT_TRUE(mpDevice->calls.empty());
    // A refused frame is not counted either, so the frame number goes up only for frames that were
    // drawn.
    EXPECT_EQ(mFrameID, 0);
    mSal.held = false;
    draw();
    EXPECT_EQ(count("beginScene"), 1);
    // The first draw never got the mutex and must not release it, so two draws give one release.
    EXPECT_EQ(mSal.releases, 1);
}

TEST_F(QXSimpleAppRendererTest, AFrameThatCannotBeginIsNotDrawnAndThePreviousIsPresentedOnce)
{
    draw();
    mpDevice->calls.clear();
    mpDevice->pingResult = kRALResultDeviceLost;
    // This draw presents the first frame and then fails to begin. The draw after it has nothing
    // left to present, so the two together flip once.
    draw();
    draw();
    EXPECT_EQ(count("flip"), 1);
    EXPECT_EQ(count("clear"), 0);
    EXPECT_TRUE(mView.sceneCollections.size() == 1u);
    EXPECT_FALSE(app().isPresentPending());
    // One release for each of the three draws: a frame that fails to begin must still give the
    // mutex back, or the error display could never take it.
    EXPECT_EQ(mSal.releases, 3);
}

TEST_F(QXSimpleAppRendererTest, AnActiveExternalMenuReplacesTheGameViewAndIsNotUpdatedWhilePaused)
{
    SimpleAppRendererFakeMenu menu;
    draw(&menu);
    draw(&menu, nullptr, true);
    EXPECT_TRUE(mView.sceneCollections.empty());
    // Two frames were drawn but the second was paused, so the menu was updated once and drawn
    // twice.
    EXPECT_EQ(menu.updates, 1);
    EXPECT_EQ(menu.drawnPaused, (std::vector<bool>{false, true}));
    menu.active = false;
    draw(&menu);
    EXPECT_EQ(mView.sceneCollections.size(), 1u);
}

TEST_F(QXSimpleAppRendererTest, WithoutACameraNothingIsCollected)
{
    mCameras.camera = nullptr;
    draw();
    draw();
    EXPECT_TRUE(mView.sceneCollections.empty());
    EXPECT_TRUE(mpDevice->getBlack());
}

TEST_F(QXSimpleAppRendererTest, PassFiltersFollowTheUIAndTheDebugLayers)
{
    using Bits = std::array<bool, QXSimpleAppRenderer::kPassCount>;
    // Turns a filter into an array of plain flags, so a failed comparison can show all passes at
    // once.
    auto const bitsOf = [](ZKUBitArray const& filter)
    {
        Bits bits{};
        for (unsigned int bit = 0; bit < bits.size(); ++bit)
        {
            bits[bit] = filter.isBitSet(bit);
        }
        return bits;
    };
    struct Case
    {
        QXSimpleAppRenderer::ePassFilter filter;
        Bits built;
    };
    // One flag per pass, in pass order. Compared with the first filter, the one without UI clears
    // the flags at indices 4 and 5, while the top-level UI filter keeps only index 5.
    Case const cases[] = {Case{QXSimpleAppRenderer::kFilterMainWithUI, {1, 1, 1, 1, 1, 1, 1}},
                          Case{QXSimpleAppRenderer::kFilterMainWithoutUI, {1, 1, 1, 1, 0, 0, 1}},
                          Case{QXSimpleAppRenderer::kFilterTopLevelUI, {0, 0, 0, 0, 0, 1, 0}}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(bitsOf(app().getPassFilter(c.filter)), c.built) << c.filter;
    }
    // Goes from on to off and back, so the frame has to set the debug flag as well as clear it.
    for (bool debug : {true, false, true})
    {
        app().drawApp(true, nullptr, nullptr, nullptr, nullptr, ZKIdentifier(), nullptr, debug, false);
        for (Case const& c : cases)
        {
            Bits expected = c.built;
            // Only the debug flag follows the argument, in all three filters. The others must stay
            // as built, however many frames have passed.
            expected[QXSimpleAppRenderer::kPassDebug] = debug;
            EXPECT_EQ(bitsOf(app().getPassFilter(c.filter)), expected) << c.filter << " debug " << debug;
        }
    }
}

TEST_F(QXSimpleAppRendererTest, AnObscuringScreenLeavesOnlyThePostGameLayer)
{
    FakeUI ui;
    ui.obscuring = true;
    mSettings.setting = &mSetting;
    // Gives the renderer an entity in water, which would normally cause a list collection. Without
    // it the empty listCollections below would prove nothing.
    mSetting.inWater.emplace_back(7u, nullptr);
    draw(nullptr, nullptr, false, &ui);
    EXPECT_TRUE(mView.sceneCollections.empty());
    EXPECT_TRUE(mView.listCollections.empty());
    EXPECT_EQ(ui.postLayers, 1);
    // Drawn without the UI, only to present the obscured frame; the checks on the view come before
    // it because this frame collects the scene again.
    draw();
    EXPECT_FALSE(mpDevice->getBlack()) << "the post-game layer drew";
}

TEST_F(QXSimpleAppRendererTest, MapsAreBuiltWithTheirListsAndFlags)
{
    // Slot 1, for shadow casters, starts enabled, and a frame without shadows turns it off. Slots
    // 2 and 3, for water and occlusion, start off and are enabled only around their own
    // collections.
    EXPECT_EQ(enabledOf(app().getMainMap()), (Enabled{true, true, false, false, true}));
    EXPECT_EQ(enabledOf(app().getOverlayMap()), (Enabled{false, false, false, false, false}));
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        EXPECT_NE(app().getMainMap()[slot].list, nullptr) << slot;
        EXPECT_EQ(app().getOverlayMap()[slot].list == nullptr, slot == 2 || slot == 3) << slot;
    }
    // The null resource manager serves no material, so construction reports two: water occlusion
    // first, then the blur material.
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"Materials/water_occlusion.zkmat\" could not be loaded"),
              std::string::npos);
}

// The test's resources have no blur material and its device no screen blur: the first is reported
// at once, the second at the first blurred frame, once. With the blur on the scene is drawn sharp,
// the sharp entities collected into the overlay and drawn with it; the overlay's entries are off
// again after the frame.
TEST_F(QXSimpleAppRendererTest, ABlurThatCannotDrawIsReportedAndDrawsTheSceneAndItsSharpEntitiesSharp)
{
    std::string const material = "The screen blur material \"Materials/blurXY\" could not be loaded; "
                                 "blurred frames are drawn sharp.";
    std::string const capture = "The screen blur cannot capture the frame; blurred frames are drawn sharp.";
    EXPECT_EQ(mErrors.reports.back(), material);
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kGUIDToken, 31u, kAllocBucketGeneral);
    ZKEntity subject(map);
    app().getBlurManager().enable(ZKEntityHandle(&subject, nullptr));
    // Only the list collection adds geometry, so a frame that is not black can only have drawn the
    // sharp entity.
    mView.listsDrawSomething = true;
    FakeShadows shadows;
    for (bool const withShadows : {false, true})
    {
        draw(nullptr, withShadows ? &shadows : nullptr);
        draw();
        EXPECT_FALSE(mpDevice->getBlack()) << "the sharp entity drew";
        // Each of the two draws adds one list collection, so the second from the end belongs to
        // the first draw, the one given the shadows. Slot 1 of the overlay is on only in that
        // frame and only when shadows were passed.
        EXPECT_EQ(mView.listCollections[mView.listCollections.size() - 2],
                  (Enabled{true, withShadows, false, false, false}));
        EXPECT_EQ(enabledOf(app().getOverlayMap()), (Enabled{false, false, false, false, false}));
    }
    // Reported when the renderer was built and not again, although four blurred frames have been
    // drawn since.
    EXPECT_EQ(std::ranges::count(mErrors.reports, material), 1);
    EXPECT_EQ(std::ranges::count(mErrors.reports, capture), 0) << "the material stops the blur first";

    // With the material served, the device's missing blur stops the capture.
    mFrameRenderer.reset();
    BlurMaterialServer blurMaterial;
    mFrameRenderer.emplace(mSettings, mBus, mView, mRenderer->getParticleManager(), *mRenderer, mIds, mModes, mCameras, mFrameID,
                           blurMaterial, mErrors);
    EXPECT_EQ(std::ranges::count(mErrors.reports, material), 1);
    // The blur manager belongs to the frame renderer, so the entity enabled before the rebuild is
    // forgotten and must be enabled again.
    app().getBlurManager().enable(ZKEntityHandle(&subject, nullptr));
    draw();
    draw();
    EXPECT_FALSE(mpDevice->getBlack());
    EXPECT_EQ(std::ranges::count(mErrors.reports, capture), 1);
}

TEST_F(QXSimpleAppRendererTest, WaterIsCollectedIntoItsSlotOnlyAndTheFlagsComeBack)
{
    // Here the water comes in as an argument; the setting is not assigned.
    app().drawApp(true, nullptr, nullptr, nullptr, nullptr, ZKIdentifier(), &mWater, false, false);
    ASSERT_EQ(mWater.collections.size(), 1u);
    EXPECT_EQ(mWater.collections[0], (Enabled{false, false, true, false, false}));
    // The scene's collection fills neither water slot; without shadows the casters' slot is off.
    Enabled const afterWater{true, false, false, false, true};
    ASSERT_EQ(mView.sceneCollections.size(), 1u);
    EXPECT_EQ(mView.sceneCollections[0], afterWater);
    EXPECT_EQ(mView.groupCounts[0], 2u) << "the entities of no view and the backdrop's";
    // The same flags as during the scene's collection, so slot 2 was switched off again after the
    // water and the other slots got their flags back.
    EXPECT_EQ(enabledOf(app().getMainMap()), afterWater);
}

TEST_F(QXSimpleAppRendererTest, InWaterEntitiesAreCollectedIntoTheOcclusionSlotOnly)
{
    mSettings.setting = &mSetting;
    mSetting.inWater.emplace_back(7u, nullptr);
    draw();
    ASSERT_EQ(mView.listCollections.size(), 1u);
    EXPECT_EQ(mView.listCollections[0], (Enabled{false, false, false, true, false}));
    // Slot 3 was on only for the list collection; left on, it would take in the scene's geometry
    // in the next frame.
    EXPECT_EQ(enabledOf(app().getMainMap()), (Enabled{true, false, false, false, true}));
}

TEST_F(QXSimpleAppRendererTest, TogglingTheWaterOcclusionSwapsTheOcclusionListAndKeepsItsFlag)
{
    mSettings.setting = &mSetting;
    // The address is kept to show later that switching back brings in the same list object and not
    // a new one.
    IZKRProcessList const* const occluding = app().getMainMap()[3].list;
    mWater.occlusion = false;
    // The change is picked up by drawing a frame, not by the assignment above. The water is
    // reached through the setting, since draw() passes none.
    draw();
    IZKRProcessList const* const plain = app().getMainMap()[3].list;
    EXPECT_NE(plain, occluding);
    EXPECT_FALSE(app().isWaterOcclusionEnabled());
    EXPECT_FALSE(app().getMainMap()[3].enabled);
    mWater.occlusion = true;
    draw();
    EXPECT_EQ(app().getMainMap()[3].list, occluding);
    // Swapping the list must not enable the slot: nothing is in water, so it stays off in both
    // directions.
    EXPECT_FALSE(app().getMainMap()[3].enabled);
}

TEST_F(QXSimpleAppRendererTest, TheShadowPassRunsOnlyWithAnEnabledShadowManager)
{
    struct Case
    {
        char const* what;
        bool given;
        bool enabled;
    };
    for (Case const& c :
         {Case{"none", false, false}, Case{"disabled", true, false}, Case{"enabled", true, true}})
    {
        FakeShadows shadows;
        shadows.enabled = c.enabled;
        draw(nullptr, c.given ? &shadows : nullptr);
        // The caster slot keeps this flag after the frame, so a later frame without shadows has to
        // turn it off again.
        EXPECT_EQ(app().getMainMap()[1].enabled, c.enabled) << c.what;
        EXPECT_EQ(shadows.ends, c.enabled ? 1 : 0) << c.what;
        if (c.enabled)
        {
            ASSERT_EQ(shadows.boxes.size(), 1u);
            EXPECT_EQ(shadows.boxes[0], &mCameras.box) << "the camera manager's shadow box";
            // The casters' list must look from the shadow camera, while the view itself uses the
            // camera manager's.
            EXPECT_EQ(app().getMainMap()[1].list->GetCamera(), &shadows.camera);
        }
        // A static shared by the batched lists, so a value left over from the shadow pass would
        // affect the lists drawn after it.
        EXPECT_FALSE(ZKRBatchedRenderList::sSkinnedLast) << c.what;
    }
}

TEST_F(QXSimpleAppRendererTest, ListsAreEmptiedAfterEveryFrame)
{
    // Puts an entry into each enabled slot that has a list, so the lists really have something to
    // lose.
    mView.drawsSomething = true;
    draw();
    for (ZKRProcessMap const* map : {&app().getMainMap(), &app().getOverlayMap()})
    {
        for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
        {
            // Entries hold bare pointers to geometry and transforms, so one kept past its frame
            // could point to something already gone.
            EXPECT_TRUE((*map)[slot].list == nullptr || (*map)[slot].list->IsEmpty()) << slot;
        }
    }
}

TEST_F(QXSimpleAppRendererTest, FramesAfterTheFirstAllocateNothing)
{
    mSettings.setting = &mSetting;
    mSetting.inWater.emplace_back(7u, nullptr);
    mView.drawsSomething = true;
    FakeShadows shadows;
    // The first frame may allocate, for example while the lists grow to their working size, so
    // counting starts after it.
    draw(nullptr, &shadows);
    AllocationCounter counter;
    // Frame 1 was drawn above, so the loop draws 99 more and the frame number ends at 100.
    for (int frame = 2; frame <= 100; ++frame)
    {
        // Water and debug layers are on here but were off in the first frame, so even their first
        // use must not allocate.
        app().drawApp(true, nullptr, nullptr, &shadows, nullptr, ZKIdentifier(), &mWater, true, false);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(mFrameID, 100);
}
} // namespace
