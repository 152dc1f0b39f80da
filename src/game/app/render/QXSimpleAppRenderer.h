#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUBitArray.h"
#include "core/memory/ZKAllocator.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXBlurManager.h"
#include "render/ZKRProcessMap.h"

#include <span>
#include <vector>

class IQXCameraMgr;
class IZKEntityRenderer;
class IZKErrorHandler;
class IZKRMaterialModeManager;
class IZKRProcessList;
class IZKRRenderer;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKViewRenderer;
class ZKRBookmarkSortBatchedRenderList;
class ZKRCamera;
class ZKRParticleManager;
class ZKUUniqueID;

// The game's frame renderer. Each frame it collects the current view into two process maps, the
// main one (A) and the overlay of sharp entities over a blurred scene (B), skins, draws the shadow
// map, the scene, the water and the UI layers once per main pass of the device, and presents the
// frame at the start of the next one, so the graphics processor finishes a frame while the game
// updates the next. A frame in which nothing drew is shown black. Lists are made once and reset
// after every frame.
class QXSimpleAppRenderer : public IQXAppRenderer
{
public:
    // The bits of a pass filter: what a frame draws.
    enum ePassFilterBit
    {
        kPassScene = 0,
        kPassParticles = 1,
        kPassDebug = 2,
        kPassSelection = 3,
        kPassPreGameUI = 4,
        kPassPostGameUI = 5,
        kPassWater = 6,
        kPassCount = 7,
    };
    enum ePassFilter
    {
        kFilterMainWithUI,
        kFilterMainWithoutUI,
        kFilterTopLevelUI,
        kFilterCount,
    };
    enum eProcess
    {
        kProcessScene = 0,
        kProcessShadowCasters = 1,
        kProcessWater = 2,
        kProcessWaterOcclusion = 3,
        kProcessSkinning = 4,
    };

    // Off: drawApp does nothing at all.
    static bool sDrawApp;
    // The material the underwater parts of in-water entities are drawn with over the water.
    static constexpr char16_t const kOcclusionMaterial[] = u"Materials/water_occlusion.zkmat";

    // frameID is the program's frame identifier, counted here. An occlusion material that cannot be
    // loaded is reported; the occluding list then draws nothing. So is a blur material that does not
    // load or lacks a slot or parameter, and, at the first blurred frame, a blur that cannot capture
    // the frame: while a blur is on, the scene is then drawn sharp, the sharp entities with it.
    QXSimpleAppRenderer(IZKSettingManager& settings, IZKUMessageHandler& bus, IZKViewRenderer& view,
                        ZKRParticleManager& particles, IZKRRenderer& renderer, ZKUUniqueID& ids,
                        IZKRMaterialModeManager& modes, IQXCameraMgr& cameras, int& frameID,
                        IZKUResourceManager const& resources, IZKErrorHandler& errors);
    ~QXSimpleAppRenderer() override;
    QXSimpleAppRenderer(QXSimpleAppRenderer const&) = delete;
    QXSimpleAppRenderer& operator=(QXSimpleAppRenderer const&) = delete;

    // Nothing is drawn while frames are skipped or while the disc-error display holds the screen.
    // Without a camera the game view is not drawn; an active external menu replaces it.
    void drawApp(bool deferPresent, ZKRLightContext* lights, IQXUIManager* ui, IZKRShadowManager* shadows,
                 IZKExternalMenu* menu, ZKIdentifier const& backdropName, IZKWater* water, bool debugLayers,
                 bool paused) override;
    int getCurrentFrameID() const override { return mFrameID; }
    void skipFrames(unsigned int count) override;

    QXBlurManager& getBlurManager() { return mBlur; }
    ZKRProcessMap const& getMainMap() const { return mMapA; }
    ZKRProcessMap const& getOverlayMap() const { return mMapB; }
    ZKUBitArray const& getPassFilter(ePassFilter filter) const { return mFilters[filter]; }
    bool isWaterOcclusionEnabled() const { return mWaterOcclusion; }
    bool isPresentPending() const { return mPresentPending; }

    static void initMainRenderPassFilter(ZKUBitArray& filter, bool withUI);
    static void initTopLevelUIFilter(ZKUBitArray& filter);

private:
    using Identifiers = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, kAllocBucketGeneral>>;
    using Renderers = std::vector<IZKEntityRenderer*, ZKAllocator<IZKEntityRenderer*, kAllocBucketGeneral>>;

    void buildLists(ZKUUniqueID& ids, IZKRMaterialModeManager& modes, IZKUResourceManager const& resources);
    // A blur material that cannot draw: a blur then shows the scene sharp.
    void reportBlurMaterial();
    // True when the setting's water draws the in-water entities with the occlusion material.
    bool settingWaterOcclusion() const;
    IZKWater* settingWater() const;

    void ProcessCurrentFrame(bool full, IQXUIManager* ui, IZKRShadowManager* shadows,
                             ZKIdentifier const& backdrop, ZKRCamera& camera, IZKWater* water);
    void Frame_Collect(ZKUBitArray const& filter, ZKRCamera& camera, IZKRShadowManager* shadows,
                       IZKWater* water, ZKIdentifier const& backdrop);
    void collectWater(ZKUBitArray const& filter, IZKWater* water);
    void collectInWaterEntities(std::span<ZKEntityHandle const> inWater);
    void collectGeometry(ZKIdentifier const& backdrop);
    void collectSharpEntities(bool shadows);
    void Frame_PreProcess();
    void Frame_Render(bool doShadows, IQXUIManager* ui, IZKRShadowManager* shadows, ZKRCamera& camera,
                      ZKUBitArray const& filter);
    // False, reported once, when the blur cannot begin its capture.
    bool renderSceneIntoBlur(ZKUBitArray const& filter, IQXUIManager* ui, ZKRCamera& camera);
    void shadowMapRenderPass(ZKRCamera& camera, IZKRShadowManager& shadows);
    void renderPreScene(ZKUBitArray const& filter, IQXUIManager* ui);
    void renderScene(ZKUBitArray const& filter);
    void renderWater(ZKUBitArray const& filter);
    void renderPostScene(ZKUBitArray const& filter, ZKRCamera& camera, IQXUIManager* ui);
    void Frame_PostProcess();
    void updateWaterOcclusionProcessList();
    bool beginRendering(ZKRLightContext* lights);
    void endRendering();
    void updateBlackState();
    void doFrameFlip();
    void setDidWork(bool didWork) { mDidWork = mDidWork || didWork; }
    void sendSelectionDrawMessage();
    // Draws the list when it has one; its content counts as work.
    void process(IZKRProcessList* list);
    void bindCamera(ZKRCamera& camera);

    IZKSettingManager& mSettings;
    IZKUMessageHandler& mBus;
    IZKViewRenderer& mView;
    ZKRParticleManager& mParticles;
    IZKRRenderer& mRenderer;
    IQXCameraMgr& mCameras;
    int& mFrameID;
    IZKErrorHandler& mErrors;
    // Owned by the process lists over them; A1 and A2 open a layer at every collection.
    ZKRBookmarkSortBatchedRenderList* mpListA1 = nullptr;
    ZKRBookmarkSortBatchedRenderList* mpListA2 = nullptr;
    ZKRProcessMap mMapA;
    ZKRProcessMap mMapB;
    // Over the override list and over the plain one; map A holds one of them at a time.
    IZKRProcessList* mpOccludingList = nullptr;
    IZKRProcessList* mpPlainList = nullptr;
    ZKUBitArray mFilters[kFilterCount];
    int mSkipCount = 0;
    Identifiers mViewIdentifiers;
    // The in-water entities kept out of the scene collection while the occlusion is off.
    Renderers mInWaterRenderers;
    QXBlurManager mBlur;
    bool mPresentPending = false;
    bool mWaterOcclusion = true;
    bool mDidWork = false;
    bool mBlurCaptureReported = false;
};
