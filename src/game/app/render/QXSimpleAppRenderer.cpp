/*
 * Draws a frame by collecting entities, water and particles into render lists, skinning the
 * meshes, drawing the shadow, scene, water and interface passes, and resetting the skinning lists.
 * Map A holds the ordinary frame, map B the entities that stay sharp while the screen blur is on.
 * drawApp() is the way in: it wraps these steps in beginRendering() and endRendering(), which
 * empties both maps' containers. A pass filter chosen for the frame decides what is collected and
 * drawn. With deferred presenting, a finished frame is shown by the next drawApp() call that gets
 * past its early returns.
 */
#include "game/app/render/QXSimpleAppRenderer.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/platform/SAL.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/gui/IQXUIManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKWater.h"
#include "render/IZKRLightManager.h"
#include "render/IZKRRenderer.h"
#include "render/IZKRShadowManager.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRBookmarkSortBatchedRenderList.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderProcessList.h"
#include "render/ZKRShadowCamera.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialOverrideRenderList.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/scene/ZKRSkinnerProcessList.h"
#include "resource/IZKExternalMenu.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr eAllocBucket kAllocBucketLists = static_cast<eAllocBucket>(41);
// Room for the in-water entities of a busy exhibit, so collecting them never grows the list.
constexpr unsigned int kInWaterReserve = 200;

void setBit(ZKUBitArray& filter, unsigned int bit, bool on)
{
    if (on)
    {
        filter.setBit(bit);
    }
    else
    {
        filter.clearBit(bit);
    }
}
} // namespace

bool QXSimpleAppRenderer::sDrawApp = true;

QXSimpleAppRenderer::QXSimpleAppRenderer(IZKSettingManager& settings, IZKUMessageHandler& bus,
                                         IZKViewRenderer& view, ZKRParticleManager& particles,
                                         IZKRRenderer& renderer, ZKUUniqueID& ids,
                                         IZKRMaterialModeManager& modes, IQXCameraMgr& cameras, int& frameID,
                                         IZKUResourceManager const& resources, IZKErrorHandler& errors)
    : mSettings(settings), mBus(bus), mView(view), mParticles(particles), mRenderer(renderer),
      mCameras(cameras), mFrameID(frameID), mErrors(errors), mMapA(true, errors), mMapB(false, errors),
      mBlur(renderer, bus, resources, settings)
{
    // Read before buildLists(), which uses the flag to choose the list that first fills the water
    // occlusion slot.
    mWaterOcclusion = settingWaterOcclusion();
    buildLists(ids, modes, resources);
    reportBlurMaterial();
    initMainRenderPassFilter(mFilters[kFilterMainWithUI], true);
    initMainRenderPassFilter(mFilters[kFilterMainWithoutUI], false);
    initTopLevelUIFilter(mFilters[kFilterTopLevelUI]);
    mViewIdentifiers.reserve(2);
    mInWaterRenderers.reserve(kInWaterReserve);
}

void QXSimpleAppRenderer::buildLists(ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                     IZKUResourceManager const& resources)
{
    IRALDevice& device = *mRenderer.getRALDevice();
    // Wraps a render list in a process list, the form in which the maps hold and process it.
    auto const over = [&](ZKRRenderList* list) -> IZKRProcessList*
    { return new (kAllocBucketLists) ZKRRenderProcessList(list, device, nullptr, mErrors); };
    // These two are also kept as members, because Frame_Collect() starts a render layer on them
    // directly rather than through their process lists.
    mpListA1 = new (kAllocBucketLists) ZKRBookmarkSortBatchedRenderList(ids, modes);
    mpListA2 = new (kAllocBucketLists) ZKRBookmarkSortBatchedRenderList(ids, modes);
    ZKURefCountedPtr<IZKRMaterial> const occlusion = resources.loadTyped<IZKRMaterial>(
        ZKUResourceName(kOcclusionMaterial), true, IZKRMaterial::getStaticResourceType());
    if (!occlusion)
    {
        mErrors.report(
            "The water occlusion material \"Materials/water_occlusion.zkmat\" could not be loaded; "
            "in-water entities are drawn without it.");
    }
    // Both variants are made up front so that the occlusion slot can be switched between frames
    // without allocating. The map holds one of them at a time; the other is reachable only through
    // its member.
    mpOccludingList = over(new (kAllocBucketLists) ZKRMaterialOverrideRenderList(ids, modes, occlusion));
    mpPlainList = over(new (kAllocBucketLists) ZKRBatchedRenderList(ids, modes));

    mMapA.SetList(kProcessScene, over(mpListA2), true);
    mMapA.SetList(kProcessShadowCasters, over(mpListA1), true);
    mMapA.SetList(kProcessWater, over(new (kAllocBucketLists) ZKRBatchedRenderList(ids, modes)), false);
    // The two water slots start disabled; collectWater() enables each one only while it is being
    // filled.
    mMapA.SetList(kProcessWaterOcclusion, mWaterOcclusion ? mpOccludingList : mpPlainList, false);
    mMapA.SetList(kProcessSkinning, new (kAllocBucketLists) ZKRSkinnerProcessList(device), true);

    mMapB.SetList(kProcessScene, over(new (kAllocBucketLists) ZKRBookmarkSortBatchedRenderList(ids, modes)),
                  false);
    mMapB.SetList(kProcessShadowCasters,
                  over(new (kAllocBucketLists) ZKRBookmarkSortBatchedRenderList(ids, modes)), false);
    mMapB.SetList(kProcessSkinning, new (kAllocBucketLists) ZKRSkinnerProcessList(device), false);
}

// Checked once, at construction. Frame_Render() tests valid() again each frame and falls back to
// the sharp scene without another report.
void QXSimpleAppRenderer::reportBlurMaterial()
{
    ZKRBlurApplier const& applier = mBlur.getScreenBlur().getApplier();
    if (applier.getMaterial() == nullptr)
    {
        mErrors.report("The screen blur material \"Materials/blurXY\" could not be loaded; blurred frames "
                       "are drawn sharp.");
    }
    else if (!applier.valid())
    {
        mErrors.report("The screen blur material \"Materials/blurXY\" lacks a texture slot \"SourceTexture\" "
                       "or \"OffsetTexture\" or a parameter \"UVOffset\" or \"WiiBlurStrength\"; blurred "
                       "frames are drawn sharp.");
    }
}

QXSimpleAppRenderer::~QXSimpleAppRenderer()
{
    // The map's own lists go with DeleteAllLists(), so the occlusion variant that is not in the
    // slot has to be deleted by hand. With occlusion on, the slot holds mpOccludingList and
    // mpPlainList is the one deleted here; deleting the wrong one would free a list twice and leak
    // the other.
    IZKRProcessList* const unused =
        mMapA[kProcessWaterOcclusion].list == mpOccludingList ? mpPlainList : mpOccludingList;
    unused->DeleteContainer();
    delete unused;
    mMapA.DeleteAllLists();
    mMapB.DeleteAllLists();
}

void QXSimpleAppRenderer::initMainRenderPassFilter(ZKUBitArray& filter, bool withUI)
{
    filter.setNumber(kPassCount);
    filter.clearAll();
    for (unsigned int bit = 0; bit < kPassCount; ++bit)
    {
        // With the interface every pass is set; without it every pass except the two game UI
        // layers.
        if (withUI || (bit != kPassPreGameUI && bit != kPassPostGameUI))
        {
            filter.setBit(bit);
        }
    }
}

// Used while a view that hides the game is open: with the scene, water and particle bits clear,
// nothing of the world is collected. drawApp() sets the debug bit separately.
void QXSimpleAppRenderer::initTopLevelUIFilter(ZKUBitArray& filter)
{
    filter.setNumber(kPassCount);
    filter.clearAll();
    filter.setBit(kPassPostGameUI);
}

void QXSimpleAppRenderer::skipFrames(unsigned int count)
{
    // Requests do not add up, the longer one wins: with 5 frames left, asking for 3 keeps 5 and
    // asking for 8 makes it 8.
    if (mSkipCount < static_cast<int>(count))
    {
        mSkipCount = static_cast<int>(count);
    }
}

IZKWater* QXSimpleAppRenderer::settingWater() const
{
    IZKSetting const* const setting = mSettings.hasSetting() ? mSettings.getSetting() : nullptr;
    return setting != nullptr ? setting->getWater() : nullptr;
}

bool QXSimpleAppRenderer::settingWaterOcclusion() const
{
    IZKWater const* const water = settingWater();
    // Without a setting or without water the answer is true, so the occluding list is the default
    // one.
    return water == nullptr || water->waterOcclusionEnabled();
}

void QXSimpleAppRenderer::drawApp(bool deferPresent, ZKRLightContext* lights, IQXUIManager* ui,
                                  IZKRShadowManager* shadows, IZKExternalMenu* menu,
                                  ZKIdentifier const& backdropName, IZKWater* water, bool debugLayers,
                                  bool paused)
{
    if (!sDrawApp)
    {
        return;
    }
    // A skipped call returns before the flip and before the frame number advances, so a frame
    // waiting to be presented goes on waiting. A count of 2 drops two calls and the third one
    // draws.
    if (mSkipCount > 0)
    {
        --mSkipCount;
        return;
    }
    SAL* const system = SAL::getInstance();
    // When the mutex is not obtained the frame is dropped with nothing changed. Once it is held,
    // every path has to reach the release at the end, so a return added in between would leave it
    // locked.
    if (system != nullptr && !system->acquireErrorRendererMutex())
    {
        return;
    }
    ++mFrameID;
    // The previous deferred frame has to be presented before beginRendering() starts a new one.
    if (mPresentPending)
    {
        doFrameFlip();
    }
    for (ZKUBitArray& filter : mFilters)
    {
        // Written into all the filters on every drawn frame, so the debug bit the constructor left
        // in them does not matter.
        setBit(filter, kPassDebug, debugLayers);
    }
    // When the frame cannot begin, no light context was pushed, so endRendering() and both ways of
    // presenting are skipped as well.
    if (beginRendering(lights))
    {
        // An active external menu takes the place of the whole game frame: nothing is collected,
        // and no camera is needed.
        if (menu != nullptr && menu->isActive())
        {
            if (!paused)
            {
                menu->update();
            }
            // The developer text is tried only when the menu's draw() returns false, since ||
            // stops at the first true.
            setDidWork(menu->draw(*mRenderer.getRALDevice(), paused) || mRenderer.renderDevText());
        }
        else if (ZKRCamera* const camera = mCameras.getCurrentCamera())
        {
            // The occlusion slot and its flag have to agree with the setting's water before
            // collection, which fills the slot according to that flag.
            updateWaterOcclusionProcessList();
            ProcessCurrentFrame(deferPresent, ui, shadows, backdropName, *camera, water);
        }
        endRendering();
        if (deferPresent)
        {
            mPresentPending = true;
        }
        else
        {
            updateBlackState();
            mRenderer.endFrame(false);
            setDidWork(system != nullptr && system->displayPendingError());
        }
    }
    if (system != nullptr)
    {
        system->releaseErrorRendererMutex();
    }
}

void QXSimpleAppRenderer::doFrameFlip()
{
    updateBlackState();
    mRenderer.endFrame(true);
    // Presented once: a frame that then fails to begin does not present this one again.
    mPresentPending = false;
    SAL* const system = SAL::getInstance();
    // Recorded after updateBlackState() has cleared the flag, so a displayed error counts towards
    // the next frame.
    setDidWork(system != nullptr && system->displayPendingError());
}

void QXSimpleAppRenderer::updateBlackState()
{
    // The screen is black when no work was recorded since the last call. Clearing the flag
    // afterwards makes each frame prove anew that it drew something.
    mRenderer.getRALDevice()->setBlack(!mDidWork);
    mDidWork = false;
}

bool QXSimpleAppRenderer::beginRendering(ZKRLightContext* lights)
{
    if (!mRenderer.beginFrame())
    {
        return false;
    }
    mRenderer.clearBuffers(true, true, false, ZKUColor::kBlack, 1.0f, 0);
    if (IZKRLightManager* const manager = mRenderer.getLightMgr())
    {
        // Popped by endRendering(), which drawApp() calls only after this method returned true;
        // both test the light manager in the same way.
        manager->pushLightContext(lights);
    }
    return true;
}

void QXSimpleAppRenderer::endRendering()
{
    if (IZKRLightManager* const manager = mRenderer.getLightMgr())
    {
        manager->popLightContext();
    }
    mMapA.ResetContainers();
    mMapB.ResetContainers();
}

void QXSimpleAppRenderer::updateWaterOcclusionProcessList()
{
    bool const enabled = settingWaterOcclusion();
    if (enabled == mWaterOcclusion)
    {
        return;
    }
    // Only the list is exchanged; the slot's enabled state is passed back in unchanged. The list
    // taken out stays alive through its member.
    mMapA.SetList(kProcessWaterOcclusion, enabled ? mpOccludingList : mpPlainList,
                  mMapA[kProcessWaterOcclusion].enabled);
    mWaterOcclusion = enabled;
}

void QXSimpleAppRenderer::ProcessCurrentFrame(bool full, IQXUIManager* ui, IZKRShadowManager* shadows,
                                              ZKIdentifier const& backdrop, ZKRCamera& camera,
                                              IZKWater* water)
{
    bool const obscured = ui != nullptr && ui->isObscuringViewOpen();
    // A frame that is not full gets no interface even when a hiding view is open, because that
    // case is tested first. A full frame gets the top-level interface alone under such a view, and
    // everything otherwise.
    ZKUBitArray const& filter = !full      ? mFilters[kFilterMainWithoutUI]
                                : obscured ? mFilters[kFilterTopLevelUI]
                                           : mFilters[kFilterMainWithUI];
    Frame_Collect(filter, camera, shadows, water, backdrop);
    Frame_PreProcess();
    // The shadow pass is left out when the frame is not full or the world is hidden. Testing the
    // manager here also lets Frame_Render() dereference it whenever doShadows is true.
    Frame_Render(shadows != nullptr && full && !obscured, ui, shadows, camera, filter);
    Frame_PostProcess();
}

void QXSimpleAppRenderer::Frame_Collect(ZKUBitArray const& filter, ZKRCamera& camera,
                                        IZKRShadowManager* shadows, IZKWater* water,
                                        ZKIdentifier const& backdrop)
{
    ZKRCamera* const shadowCamera =
        shadows != nullptr && shadows->isEnabled() ? shadows->getShadowCamera() : nullptr;
    for (ZKRProcessEnum process : {kProcessWater, kProcessWaterOcclusion, kProcessScene})
    {
        mMapA.BindCamera(process, &camera);
    }
    mMapB.BindCamera(kProcessScene, &camera);
    // Casters are collected only when there is a shadow camera to bind to them; otherwise the
    // entry is switched off for this frame.
    mMapA.SetList(kProcessShadowCasters, mMapA[kProcessShadowCasters].list, shadowCamera != nullptr);
    if (shadowCamera != nullptr)
    {
        mMapA.BindCamera(kProcessShadowCasters, shadowCamera);
    }
    // Has to come before collectGeometry(): with the occlusion off it disables the main render
    // pass of the in-water entities, which is what keeps them out of the scene list.
    collectWater(filter, water);
    mpListA2->startRenderLayer(nullptr);
    mpListA1->startRenderLayer(nullptr);
    if (filter.isBitSet(kPassScene))
    {
        collectGeometry(backdrop);
    }
    if (filter.isBitSet(kPassParticles))
    {
        mMapA.BindCamera(kProcessScene, &camera);
        mParticles.collectGeometryData(*mMapA[kProcessScene].list);
    }
    // Undoes what collectInWaterEntities() switched off. Without it those entities would stay out
    // of later scene collections, and without the clear() their renderer pointers would be held
    // beyond this frame.
    if (!mWaterOcclusion)
    {
        for (IZKEntityRenderer* const renderer : mInWaterRenderers)
        {
            renderer->setEnableRenderPass(kRenderPassMain, true);
        }
        mInWaterRenderers.clear();
    }
    // Comes after the main render pass is back on, so sharp entities that are in the water are
    // collected with it enabled.
    if (mBlur.isActive() && filter.isBitSet(kPassScene))
    {
        collectSharpEntities(shadowCamera != nullptr);
    }
}

// Map B stays disabled between frames, and collection fills only enabled entries: its scene entry,
// and its casters' entry when there are shadows, are on while the sharp entities are collected.
void QXSimpleAppRenderer::collectSharpEntities(bool shadows)
{
    mMapB.SetList(kProcessScene, mMapB[kProcessScene].list, true);
    mMapB.SetList(kProcessShadowCasters, mMapB[kProcessShadowCasters].list, shadows);
    mView.collectGeometry(mBlur.getSharpEntities(), mFrameID, mMapB);
    mMapB.DisableAll();
}

void QXSimpleAppRenderer::collectWater(ZKUBitArray const& filter, IZKWater* water)
{
    IZKSetting const* const setting = mSettings.hasSetting() ? mSettings.getSetting() : nullptr;
    std::span<ZKEntityHandle const> const inWater =
        setting != nullptr ? setting->getEntitiesInWater() : std::span<ZKEntityHandle const>();
    if (water != nullptr && filter.isBitSet(kPassWater))
    {
        // Collection fills whatever entries are enabled, so everything but the water entry is
        // turned off for this call. The saved states then bring back the shadow caster choice made
        // by Frame_Collect().
        ZKRProcessMap::Flags states;
        mMapA.GetAllEnabledState(states);
        mMapA.DisableAll();
        mMapA.SetList(kProcessWater, mMapA[kProcessWater].list, true);
        water->collectGeometry(mFrameID, mMapA, mView);
        mMapA.SetAllEnabledState(states);
    }
    // Depends on the scene bit rather than the water bit, because these are scene entities that go
    // into a separate list.
    if (filter.isBitSet(kPassScene) && !inWater.empty())
    {
        ZKRProcessMap::Flags states;
        mMapA.GetAllEnabledState(states);
        mMapA.DisableAll();
        mMapA.SetList(kProcessWaterOcclusion, mMapA[kProcessWaterOcclusion].list, true);
        collectInWaterEntities(inWater);
        mMapA.SetAllEnabledState(states);
    }
}

// With the occlusion on, the in-water entities are drawn again with the occlusion material over
// the water; they stay in the scene too. With it off they are drawn only from the occlusion slot,
// under the water, and kept out of the scene collection for this frame.
void QXSimpleAppRenderer::collectInWaterEntities(std::span<ZKEntityHandle const> inWater)
{
    if (mWaterOcclusion)
    {
        mView.collectGeometry(inWater, mFrameID, mMapA);
        return;
    }
    for (ZKEntityHandle const& handle : inWater)
    {
        IZKEntity const* const entity = handle.getConst();
        IZKEntityRenderer* const renderer = entity != nullptr ? mView.getRendererForEntity(*entity) : nullptr;
        // A handle may no longer lead to an entity, or the entity may have no renderer in this
        // view; such entries are passed over.
        if (renderer == nullptr)
        {
            continue;
        }
        renderer->collectGeometry(mFrameID, mMapA);
        // Disabled only after this renderer has been collected into the occlusion slot, and
        // remembered so that Frame_Collect() can enable it again.
        renderer->setEnableRenderPass(kRenderPassMain, false);
        mInWaterRenderers.push_back(renderer);
    }
}

void QXSimpleAppRenderer::collectGeometry(ZKIdentifier const& backdrop)
{
    // Filled and cleared within this call. The constructor reserved room for two identifiers, so
    // adding them does not allocate.
    mViewIdentifiers.push_back(ZKIdentifier::sInvalidIdentifier);
    mViewIdentifiers.push_back(backdrop);
    IZKViewRenderer::Entities const sharp = mBlur.getSharpEntities();
    mView.collectGeometry(mFrameID, mMapA, mViewIdentifiers, mBlur.isActive() ? &sharp : nullptr);
    mViewIdentifiers.clear();
}

// Runs between collection, which fills the skinning lists, and Frame_Render(), which draws the
// skinned meshes in the shadow and scene passes.
void QXSimpleAppRenderer::Frame_PreProcess()
{
    for (ZKRProcessMap const* map : {&mMapA, &mMapB})
    {
        IZKRProcessList* const skinning = (*map)[kProcessSkinning].list;
        if (skinning != nullptr && !skinning->IsEmpty())
        {
            skinning->Process();
        }
    }
}

// The skinning lists are reset only after drawing, since the shadow and main passes still need
// their results.
void QXSimpleAppRenderer::Frame_PostProcess()
{
    for (ZKRProcessMap const* map : {&mMapA, &mMapB})
    {
        IZKRProcessList* const skinning = (*map)[kProcessSkinning].list;
        if (skinning != nullptr && !skinning->IsEmpty())
        {
            skinning->Reset();
        }
    }
}

// While the blur is on, the scene is drawn once into the blur; every main pass then shows the
// blurred image with the sharp entities of map B over it. A blur that cannot draw its image or
// begin its capture leaves the scene sharp, with map B's entities drawn after it.
void QXSimpleAppRenderer::Frame_Render(bool doShadows, IQXUIManager* ui, IZKRShadowManager* shadows,
                                       ZKRCamera& camera, ZKUBitArray const& filter)
{
    // Drawn ahead of the main passes, because the scene needs the finished shadow map.
    if (doShadows)
    {
        shadowMapRenderPass(camera, *shadows);
    }
    mMapA.BindCamera(kProcessScene, &camera);
    mMapB.BindCamera(kProcessScene, &camera);
    // The order of the tests matters: the last one draws the scene into the blur, so it may run
    // only when the blur is active and its material is usable.
    bool const blurred = mBlur.isActive() && mBlur.getScreenBlur().getApplier().valid() &&
                         renderSceneIntoBlur(filter, ui, camera);
    IRALDevice& device = *mRenderer.getRALDevice();
    int const passes = device.beginMainPasses();
    // The device decides how many main passes there are. With two passes the sharp path draws the
    // scene twice, while the blurred path has captured it once before the loop and shows that
    // image twice.
    for (int pass = 0; pass < passes; ++pass)
    {
        device.beginMainPass(pass);
        if (blurred)
        {
            mBlur.drawBlurredImageOnScreen();
            process(mMapB[kProcessScene].list);
        }
        else
        {
            renderPreScene(filter, ui);
            bindCamera(camera);
            renderScene(filter);
            if (mBlur.isActive())
            {
                process(mMapB[kProcessScene].list);
            }
        }
        renderPostScene(filter, camera, ui);
        device.endMainPass();
    }
    device.endMainPasses();
}

bool QXSimpleAppRenderer::renderSceneIntoBlur(ZKUBitArray const& filter, IQXUIManager* ui, ZKRCamera& camera)
{
    if (!mBlur.beginBlurGenerate())
    {
        // The flag stays set after the first report, so a capture that fails on every frame is
        // reported once and not once per frame.
        if (!mBlurCaptureReported)
        {
            mErrors.report("The screen blur cannot capture the frame; blurred frames are drawn sharp.");
            mBlurCaptureReported = true;
        }
        return false;
    }
    // The same steps as the sharp path of Frame_Render(), drawn into the capture; a change to one
    // order has to be made in the other.
    renderPreScene(filter, ui);
    bindCamera(camera);
    renderScene(filter);
    mBlur.endBlurGenerate();
    mBlur.refineBlur(mRenderer);
    return true;
}

// Called after each step that may draw the interface, so that what follows uses this camera's
// projection and view again.
void QXSimpleAppRenderer::bindCamera(ZKRCamera& camera)
{
    camera.syncProj();
    camera.syncView();
}

void QXSimpleAppRenderer::shadowMapRenderPass(ZKRCamera& camera, IZKRShadowManager& shadows)
{
    if (!shadows.isEnabled())
    {
        return;
    }
    // A static switch that affects batched lists everywhere, so it is on for the shadow pass only.
    // There must be no return between here and the line that turns it off.
    ZKRBatchedRenderList::sSkinnedLast = true;
    // endGenerate() is paired with a successful beginGenerate() only; when that fails, no casters
    // are drawn.
    if (shadows.beginGenerate(camera, mCameras.getCurrentCameraShadowBox()))
    {
        // Map B is drawn too, so entities kept sharp during a blur still cast shadows.
        for (ZKRProcessMap* map : {&mMapA, &mMapB})
        {
            map->BindCamera(kProcessShadowCasters, shadows.getShadowCamera());
            process((*map)[kProcessShadowCasters].list);
        }
        shadows.endGenerate(camera, true);
    }
    ZKRBatchedRenderList::sSkinnedLast = false;
}

void QXSimpleAppRenderer::process(IZKRProcessList* list)
{
    if (list == nullptr)
    {
        return;
    }
    // Asked before Process(), so the answer describes what was collected for this list.
    setDidWork(!list->IsEmpty());
    list->Process();
}

void QXSimpleAppRenderer::renderPreScene(ZKUBitArray const& filter, IQXUIManager* ui)
{
    if (ui == nullptr || !filter.isBitSet(kPassPreGameUI))
    {
        return;
    }
    ui->collectPreGameLayerRendering();
    ui->doPreGameLayerRendering();
    setDidWork(ui->hasPreGameLayerRendering());
}

// The water blends over what lies under it and writes no depth, so it follows the scene.
void QXSimpleAppRenderer::renderScene(ZKUBitArray const& filter)
{
    // No filter test is needed here: when the scene and particle bits are clear, Frame_Collect()
    // has put nothing into this list.
    process(mMapA[kProcessScene].list);
    renderWater(filter);
    if (filter.isBitSet(kPassSelection))
    {
        sendSelectionDrawMessage();
    }
}

// With the occlusion on, the underwater parts of in-water entities go over the water surface;
// with it off, the entities first and the water over them.
void QXSimpleAppRenderer::renderWater(ZKUBitArray const& filter)
{
    // Leaves out the in-water entities as well, although they are collected under the scene bit.
    // This works because the constructor's filters set or clear the scene and water bits together.
    if (!filter.isBitSet(kPassWater))
    {
        return;
    }
    if (mWaterOcclusion)
    {
        process(mMapA[kProcessWater].list);
        process(mMapA[kProcessWaterOcclusion].list);
    }
    else
    {
        process(mMapA[kProcessWaterOcclusion].list);
        process(mMapA[kProcessWater].list);
    }
}

void QXSimpleAppRenderer::renderPostScene(ZKUBitArray const& filter, ZKRCamera& camera, IQXUIManager* ui)
{
    bool const debug = filter.isBitSet(kPassDebug);
    if (debug)
    {
        // Debug shapes get an identity world transform, so one left over from the scene does not
        // displace them.
        mRenderer.setWorld(ZKUTransform::identity());
        setDidWork(mRenderer.debugDraw());
    }
    // Drawn between the two debug steps, so the interface covers the debug shapes while the
    // developer text stays on top of it.
    if (ui != nullptr && filter.isBitSet(kPassPostGameUI))
    {
        ui->collectPostGameLayerRendering();
        ui->doPostGameLayerRendering();
        setDidWork(ui->hasPostGameLayerRendering());
        bindCamera(camera);
    }
    if (debug)
    {
        setDidWork(mRenderer.renderDevText());
    }
}

void QXSimpleAppRenderer::sendSelectionDrawMessage()
{
    // Nothing is drawn here; listeners on the bus do that. As renderScene() calls this, the
    // message goes out once per main pass, or once for the capture when the frame is blurred.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
}
