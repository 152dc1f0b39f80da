/*
 * Carries the device and its services through start, frames, device loss and shutdown. The
 * constructor makes most services, init starts the device and several of them, and the destructor
 * runs shutdown before deleting any. A frame goes from beginFrame, which pings the device and may
 * reset it, to endFrame. mDeviceLost ties the parts together: while it is set no frame begins and
 * no matrix is sent, and only onDeviceReset clears it.
 */
#include "render/ZKRRenderer.h"

#include "core/math/ZKURect.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRFogManager.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRLightManager.h"
#include "render/ZKRMsg.h"
#include "render/ZKRShapeBucket.h"
#include "render/ZKRShapeDraw.h"
#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRTransformCache.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALResult.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSimulator.h"

#include <cmath>

ZKRRenderer* gR = nullptr;

namespace
{
constexpr eAllocBucket kAllocBucketRenderer = static_cast<eAllocBucket>(41);
}

// The buffer, light and fog managers, the streaming buffers and the particle manager are made
// before the transform cache, in that order; the shape bucket and the global callback manager
// between them and it.
ZKRRenderer::ZKRRenderer(IZKUMessageHandler& handler, IRALDevice* device, ZKUUniqueID& guidGenerator,
                         ZKUTimekeeper const& timekeeper)
    : ZKUListener(handler), mpDevice(device)
{
    // These four need a device reference and stay null without one, which is why later code tests
    // them before use.
    if (device != nullptr)
    {
        mpBufferManager = new (kAllocBucketRenderer) ZKRBufferManager(*device);
        mpLightManager = new (kAllocBucketRenderer) ZKRLightManager(*device, guidGenerator);
        mpStreamingIndexBuffer = new (kAllocBucketRenderer) ZKRStreamingIndexBuffer(*device);
        mpStreamingVertexBuffer = new (kAllocBucketRenderer) ZKRStreamingVertexBuffer(*device);
    }
    mpFogManager = new (kAllocBucketRenderer) ZKRFogManager(guidGenerator);
    // The static simulator data is in place before the particle manager exists and is torn down
    // only after that manager is deleted.
    ZKRParticleSimulator::setupStaticData();
    mpParticleManager = new (kAllocBucketRenderer) ZKRParticleManager(timekeeper);
    mpShapeBucket = new (kAllocBucketRenderer) ZKRShapeBucket();
    mpGlobalCallbackManager = new (kAllocBucketRenderer) ZKRGlobalCallbackManager(handler);
    mpTransformCache = new (kAllocBucketRenderer) ZKRTransformCache();
    // Subscribing comes last, when all members are set. The message id must be registered by now,
    // because the destructor unsubscribes with whatever value it holds then.
    handler.subscribeToMessage(ZKRMsg::DisplayDevText, this);
}

// Every registered vertex description goes first; the light and fog managers, shape bucket, shape
// drawer, particle manager, streaming buffers and buffer manager go before the transform cache,
// the global callback manager and the developer text after it.
ZKRRenderer::~ZKRRenderer()
{
    getMessageHandler().unsubscribeToMessage(ZKRMsg::DisplayDevText, this);
    // The device and its users are stopped while all of them still exist; the deletes below rely
    // on that.
    shutdown();
    for (ZKRVertexDescription* description : mVertexDescriptions)
    {
        delete description;
    }
    mVertexDescriptions.clear();
    delete mpLightManager;
    mpLightManager = nullptr;
    delete mpParticleManager;
    mpParticleManager = nullptr;
    delete mpStreamingIndexBuffer;
    mpStreamingIndexBuffer = nullptr;
    delete mpStreamingVertexBuffer;
    mpStreamingVertexBuffer = nullptr;
    delete mpBufferManager;
    mpBufferManager = nullptr;
    delete mpPresentSource;
    delete mpPresentDestination;
    delete mpFogManager;
    delete mpShapeBucket;
    delete mpShapeDraw;
    delete mpTransformCache;
    mpTransformCache = nullptr;
    delete mpGlobalCallbackManager;
    mpGlobalCallbackManager = nullptr;
    delete mpDevText;
    // The device goes after everything that was constructed with a reference to it.
    delete mpDevice;
    mpDevice = nullptr;
    ZKRParticleSimulator::teardownStaticData();
    // Another renderer may have become the current one since, and its pointer must survive this
    // destructor.
    if (gR == this)
    {
        gR = nullptr;
    }
}

// The shape drawer, the developer text and the light and fog managers start on the device after
// gR is set.
unsigned int ZKRRenderer::init(WALWindow const* window, RALSetupInfo& setupInfo, bool flag)
{
    mSetupInfo = setupInfo;
    // The order of the tests matters: the pointers are checked before the device is used, and the
    // capabilities are read only from a device that has started. The device gets the member copy,
    // so the caller's setupInfo is left unchanged.
    if (mpDevice == nullptr || mpTransformCache == nullptr || mpGlobalCallbackManager == nullptr ||
        RALFailed(mpDevice->init(window, mSetupInfo, flag)) || !mpDevice->fillDeviceCaps(mCaps))
    {
        return kRALResultNoDevice;
    }
    // A failed start returns before this line and leaves gR as it was.
    gR = this;
    if (mpStreamingIndexBuffer != nullptr && mpStreamingVertexBuffer != nullptr)
    {
        // Each buffer is handed its own current size again, now that the device has started.
        mpStreamingIndexBuffer->setNumIndices(mpStreamingIndexBuffer->getNumIndices());
        mpStreamingVertexBuffer->setBufferSize(mpStreamingVertexBuffer->getBufferSize());
    }
    // A device may supply no shape drawer; mpShapeDraw then stays null and debugDraw returns
    // false.
    if (IRALShapeDraw* const deviceShapes = mpDevice->createShapeDraw())
    {
        mpShapeDraw = new (kAllocBucketRenderer) ZKRShapeDraw(deviceShapes);
        if (mpShapeDraw == nullptr)
        {
            // Without a wrapper to hold it, the device's drawer would have no owner.
            delete deviceShapes;
        }
    }
    mpDevText = new (kAllocBucketRenderer) ZKRDevText(getMessageHandler(), *mpDevice);
    if (mpDevText != nullptr)
    {
        mpDevText->init("Arial", 20, 0);
    }
    if (mpLightManager != nullptr)
    {
        mpLightManager->init();
    }
    if (mpFogManager != nullptr)
    {
        mpFogManager->init();
    }
    return kRALResultOK;
}

// The streaming buffers and the developer text shut down before the device.
void ZKRRenderer::shutdown()
{
    // The two buffers are made together, so they are tested and handled as a pair. The destructor
    // calls shutdown as well, so after an explicit call each of these steps runs a second time.
    if (mpStreamingIndexBuffer != nullptr && mpStreamingVertexBuffer != nullptr)
    {
        mpStreamingIndexBuffer->shutdown();
        mpStreamingVertexBuffer->shutdown();
    }
    if (mpDevText != nullptr)
    {
        mpDevText->shutdown();
    }
    if (mpDevice != nullptr)
    {
        mpDevice->shutdown();
    }
}

unsigned int ZKRRenderer::pingDevice()
{
    // There must be a device here; beginFrame tests for one before it pings.
    unsigned int const result = mpDevice->ping();
    if (result == kRALResultNeedsReset)
    {
        // A device can ask for a reset without having been seen as lost. Its resources must still
        // be let go before the reset, but not twice if an earlier ping already did so.
        if (!mDeviceLost)
        {
            onDeviceLost();
        }
        if (!mpDevice->reset())
        {
            // mDeviceLost stays set, so the next ping that asks for a reset tries again without
            // repeating the loss steps.
            return kRALResultResetFailed;
        }
        onDeviceReset();
        return kRALResultOK;
    }
    if (result == kRALResultDeviceLost)
    {
        // A device that stays lost runs this on each ping, so listeners must accept the
        // announcement more than once.
        onDeviceLost();
    }
    return result;
}

// The streaming buffers, the buffer manager and the light manager let go of the device first.
void ZKRRenderer::onDeviceLost()
{
    // The flag is set before anything else, so a listener that sets a matrix during the message
    // below has no effect on the device or the cache.
    mDeviceLost = true;
    if (mpBufferManager != nullptr && mpStreamingIndexBuffer != nullptr && mpStreamingVertexBuffer != nullptr)
    {
        mpStreamingIndexBuffer->onDeviceLost();
        mpStreamingVertexBuffer->onDeviceLost();
        mpBufferManager->onDeviceLost();
    }
    if (mpLightManager != nullptr)
    {
        mpLightManager->onDeviceLost();
    }
    getMessageHandler().dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, false));
}

// The streaming buffers, the buffer manager and the light manager come back before the states.
void ZKRRenderer::onDeviceReset()
{
    mDeviceLost = false;
    // A frame cut short by the loss is closed here, because endFrame returns early on a lost
    // device and leaves this flag set.
    mInsideFrame = false;
    if (mpBufferManager != nullptr && mpStreamingIndexBuffer != nullptr && mpStreamingVertexBuffer != nullptr)
    {
        mpStreamingIndexBuffer->onDeviceReset();
        mpStreamingVertexBuffer->onDeviceReset();
        mpBufferManager->onDeviceReset();
    }
    if (mpLightManager != nullptr)
    {
        mpLightManager->onDeviceReset();
    }
    mpDevice->resetDeviceStates();
    // Listeners hear of the reset last, when the renderer's own buffers, the lights and the device
    // states are back for them to build on.
    getMessageHandler().dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
}

// The streaming buffers rewind once the frame has begun.
bool ZKRRenderer::beginFrame()
{
    // The ping may itself lose or reset the device, so mDeviceLost is tested after it, and the
    // scene begins only when both agree. On false no scene is open, and the caller should not go
    // on to endFrame.
    if (mpDevice == nullptr || RALFailed(pingDevice()) || mDeviceLost || !mpDevice->beginScene())
    {
        return false;
    }
    mInsideFrame = true;
    if (mpStreamingIndexBuffer != nullptr && mpStreamingVertexBuffer != nullptr)
    {
        mpStreamingIndexBuffer->rewind();
        mpStreamingVertexBuffer->rewind();
    }
    return true;
}

IZKRLightManager* ZKRRenderer::getLightMgr()
{
    return mpLightManager;
}

bool ZKRRenderer::bind(ZKRVertexDescription const& description)
{
    // False without a device too, so callers need no test of their own.
    return mpDevice != nullptr && description.bind(*mpDevice);
}

void ZKRRenderer::registerVertexDescription(ZKRVertexDescription* description)
{
    // The destructor deletes every entry, so a description must be registered only once and not be
    // deleted elsewhere.
    mVertexDescriptions.push_back(description);
}

bool ZKRRenderer::endFrame(bool present)
{
    if (mDeviceLost)
    {
        // A device lost during the frame counts as a normal end: nothing is closed or shown, and
        // the next beginFrame deals with the loss.
        return true;
    }
    if (!mpDevice->endScene())
    {
        // On failure nothing is presented and the renderer still counts as inside the frame.
        return false;
    }
    // Without present the scene is ended but not flipped to the screen.
    if (present)
    {
        mpDevice->flip(mpPresentSource, mpPresentDestination);
    }
    mInsideFrame = false;
    return true;
}

void ZKRRenderer::clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& colourValue, float z,
                               unsigned long stencilValue)
{
    mpDevice->clearBuffers(colour, depth, stencil, colourValue, z, stencilValue);
}

void ZKRRenderer::setWorld(ZKUTransform const& world)
{
    // The device and the cache are updated together or not at all, so the getters return the last
    // matrix that was really sent. The view and projection setters keep the same rule.
    if (!mDeviceLost)
    {
        mpDevice->setTransformWorld(world);
        mpTransformCache->setWorld(world);
    }
}

void ZKRRenderer::setView(ZKUTransform const& view, ZKUVector3 const& cameraPosition)
{
    if (!mDeviceLost)
    {
        mpDevice->setTransformView(view);
        // A w of 1 marks the camera position as a point, so that translations apply to it.
        mpTransformCache->setView(view,
                                  ZKUVector4{cameraPosition.x, cameraPosition.y, cameraPosition.z, 1.0f});
    }
}

void ZKRRenderer::setProj(ZKUTransform const& proj)
{
    if (!mDeviceLost)
    {
        mpDevice->setTransformProj(proj);
        mpTransformCache->setProj(proj);
    }
}

ZKUTransform const& ZKRRenderer::getWorld() const
{
    return mpTransformCache->getWorld();
}

ZKUTransform const& ZKRRenderer::getView() const
{
    return mpTransformCache->getView();
}

ZKUTransform const& ZKRRenderer::getProj() const
{
    return mpTransformCache->getProj();
}

void ZKRRenderer::getViewport(RALViewport& viewport) const
{
    mpDevice->getViewport(viewport);
}

void ZKRRenderer::setViewport(RALViewport const& viewport)
{
    mpDevice->setViewport(viewport);
}

bool ZKRRenderer::debugDraw()
{
    // The tests run left to right, so before a successful init this returns false without touching
    // the bucket.
    return mpShapeDraw != nullptr && mpShapeBucket != nullptr && mpShapeDraw->drawShapes(*mpShapeBucket);
}

bool ZKRRenderer::renderDevText()
{
    // begin is tried last, so it runs only when the text is to be shown, and end below is reached
    // only after a begin that succeeded.
    if (!mDisplayDevText || mpDevText == nullptr || !mpDevText->begin())
    {
        return false;
    }
    // Listeners write their text while handling this message, between begin and end, so it has to
    // be dispatched at once and not queued.
    getMessageHandler().dispatchMessage(ZKRDevTextMessage(*mpDevText));
    mpDevText->end();
    return true;
}

void ZKRRenderer::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKRMsg::DisplayDevText)
    {
        // The type id is the only guard for this cast: whatever is sent under DisplayDevText must
        // be a ZKUBoolMessage.
        mDisplayDevText = static_cast<ZKUBoolMessage const&>(message).getValue();
    }
}

void ZKRRenderer::syncDeviceStates()
{
    mpDevice->syncDeviceStates();
}

void ZKRRenderer::uniScreenCoordsFromWorldPoint(ZKUVector3 const& point, float& u, float& v) const
{
    // The point also goes through the current world matrix, so for a point already in world space
    // that matrix must be the identity.
    ZKUVector4 const clip = mpTransformCache->getWorldViewProj().transformPositionW(point);
    u = 0.5f * (1.0f + clip.x / clip.w);
    // Clip space has y up and the screen has v down, hence the minus: a clip position of x 2, y 1
    // and w 4 gives u = 0.75 and v = 0.375.
    v = 0.5f * (1.0f - clip.y / clip.w);
    // Dividing by a w of 0 gives infinity or NaN, and either one in u or v replaces both. A
    // negative w, as for a point behind a perspective camera, still gives finite values and
    // passes.
    if (!std::isfinite(u) || !std::isfinite(v))
    {
        u = -1.0f;
        v = -1.0f;
    }
}

bool ZKRRenderer::getBlack() const
{
    return mpDevice->getBlack();
}

void ZKRRenderer::setBlack(bool black)
{
    mpDevice->setBlack(black);
}
