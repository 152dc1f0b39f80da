#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUpdateablesSet.h"
#include "render/IZKRRenderer.h"
#include "render/device/RALDeviceCaps.h"
#include "render/device/RALSetupInfo.h"

#include <vector>

class IZKUMessageHandler;
class WALWindow;
class ZKRDevText;
class ZKRFogManager;
class ZKRGlobalCallbackManager;
class ZKRLightManager;
class ZKRShapeBucket;
class ZKRParticleManager;
class ZKRStreamingIndexBuffer;
class ZKRStreamingVertexBuffer;
class ZKRTransformCache;
class ZKRVertexDescription;
struct ZKURect;
class ZKUTimekeeper;
class ZKUUniqueID;
class ZKRRenderer;

// The one renderer, set by a successful init and cleared when it is destroyed.
extern ZKRRenderer* gR;

// The renderer: owns the render device and the renderer-wide services built on it, brackets each
// frame, keeps the matrices it sends in its transform cache, and notices a lost device, which it
// announces with "DeviceLostOrReset" and rebuilds after a reset.
//
// The services of the renderer's later parts take their places in this order: developer text,
// buffer manager, light manager, fog manager, streaming index and vertex buffers, particle
// manager, shape drawer and shape bucket, global callback manager, and after the capabilities the
// registered vertex descriptions; each is made, lost, reset and destroyed where the comments in
// ZKRRenderer.cpp say.
class ZKRRenderer : public IZKRRenderer, public ZKUListener
{
public:
    // Takes the device, which may be null.
    ZKRRenderer(IZKUMessageHandler& handler, IRALDevice* device, ZKUUniqueID& guidGenerator,
                ZKUTimekeeper const& timekeeper);
    ~ZKRRenderer() override;

    bool beginFrame() override;
    bool endFrame(bool present) override;
    void clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& colourValue, float z,
                      unsigned long stencilValue) override;
    void setWorld(ZKUTransform const& world) override;
    void setView(ZKUTransform const& view, ZKUVector3 const& cameraPosition) override;
    void setProj(ZKUTransform const& proj) override;
    ZKUTransform const& getWorld() const override;
    ZKUTransform const& getView() const override;
    ZKUTransform const& getProj() const override;
    void getViewport(RALViewport& viewport) const override;
    void setViewport(RALViewport const& viewport) override;
    IZKRShapeDraw* getShapeDraw() override { return mpShapeDraw; }
    IZKRLightManager* getLightMgr() override;
    ZKRBufferManager* getBufferMgr() override { return mpBufferManager; }
    IRALDevice* getRALDevice() override { return mpDevice; }
    IRALDevice const* getRALDevice() const override { return mpDevice; }
    RALSetupInfo const& getRenderSetupInfo() const override { return mSetupInfo; }
    bool debugDraw() override;
    bool renderDevText() override;

    // "DisplayDevText" shows or hides the developer text.
    void processMessage(ZKUMessage const& message) override;

    // Copies setupInfo, starts the device and the services on it. 0x20000, or 0x28002 when there
    // is no device or it cannot start.
    unsigned int init(WALWindow const* window, RALSetupInfo& setupInfo, bool flag);
    void shutdown();
    // Resets a device that needs it; the device's result, 0x20000 after a good reset, 0x28000
    // after a failed one.
    unsigned int pingDevice();
    void onDeviceLost();
    void onDeviceReset();
    void syncDeviceStates();
    // Where the point shows in the viewport: (0, 0) top left, (1, 1) bottom right. A point the
    // projection cannot place (w of 0) is off screen at (-1, -1).
    void uniScreenCoordsFromWorldPoint(ZKUVector3 const& point, float& u, float& v) const;
    bool getBlack() const;
    void setBlack(bool black);

    // Binds the description on the device; false when the device cannot declare it.
    bool bind(ZKRVertexDescription const& description);
    // The renderer owns the description from now on.
    void registerVertexDescription(ZKRVertexDescription* description);
    ZKRStreamingIndexBuffer* getStreamingIndexBuffer() const { return mpStreamingIndexBuffer; }
    ZKRStreamingVertexBuffer* getStreamingVertexBuffer() const { return mpStreamingVertexBuffer; }

    ZKRTransformCache const& getTransformCache() const { return *mpTransformCache; }
    ZKRParticleManager& getParticleManager() { return *mpParticleManager; }
    ZKRGlobalCallbackManager& getGlobalCallbackManager() { return *mpGlobalCallbackManager; }
    ZKRShapeBucket& getShapeBucket() { return *mpShapeBucket; }
    // Null before a successful init.
    ZKRDevText* getDevText() { return mpDevText; }
    RALDeviceCaps const& getDeviceCaps() const { return mCaps; }
    ZKUpdateablesSet& getUpdateables() { return mUpdateables; }
    bool isDeviceLost() const { return mDeviceLost; }
    bool isInsideFrame() const { return mInsideFrame; }
    // Set by "DisplayDevText", and by the error display while it shows an error.
    void setDisplayDevText(bool display) { mDisplayDevText = display; }

private:
    ZKRDevText* mpDevText = nullptr;
    ZKRBufferManager* mpBufferManager = nullptr;
    // Null without a device.
    ZKRLightManager* mpLightManager = nullptr;
    ZKRFogManager* mpFogManager = nullptr;
    ZKRStreamingIndexBuffer* mpStreamingIndexBuffer = nullptr;
    ZKRStreamingVertexBuffer* mpStreamingVertexBuffer = nullptr;
    ZKRParticleManager* mpParticleManager = nullptr;
    IZKRShapeDraw* mpShapeDraw = nullptr;
    ZKRShapeBucket* mpShapeBucket = nullptr;
    ZKRGlobalCallbackManager* mpGlobalCallbackManager = nullptr;
    ZKRTransformCache* mpTransformCache = nullptr;
    // Handed to the device's flip; nothing sets them, so every present covers the whole frame.
    ZKURect* mpPresentSource = nullptr;
    ZKURect* mpPresentDestination = nullptr;
    RALDeviceCaps mCaps;
    std::vector<ZKRVertexDescription*, ZKAllocator<ZKRVertexDescription*, eAllocBucket(43)>>
        mVertexDescriptions;
    RALSetupInfo mSetupInfo;
    ZKUpdateablesSet mUpdateables;
    bool mDeviceLost = false;
    bool mInsideFrame = false;
    bool mDisplayDevText = false;
    IRALDevice* mpDevice;
};
