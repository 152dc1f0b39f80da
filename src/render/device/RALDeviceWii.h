#pragma once
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/RALDeviceBase.h"
#include "render/device/RALWiiAARenderMode.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"

#include "console/VI.h"

class IRALLightWii;
class ZKUCodecFactory;
class RALIndexBufferWii;
class RALLockableVertexBuffer;
class RALVertexDescriptionWii;

// The render device of the console over its graphics library and video interface. With
// anti-aliasing every frame is drawn in two halves (the main passes), each copied into the
// composition buffer, which flip hands to the video interface.
class RALDeviceWii : public RALDeviceBase
{
public:
    static constexpr unsigned int kNumLightSlots = 8;

    // graphicsMemory gives the FIFO and the frame buffers (null: the device's own 32-byte allocator).
    explicit RALDeviceWii(IRALDeviceStatsListener* statsListener,
                          ISALMemoryAllocator* graphicsMemory = nullptr);
    ~RALDeviceWii() override;

    // Vertex descriptions, buffers and display-list meshes; null when no memory is left.
    IRALVertexDescription* createVertexDescription() override;
    IRALVertexBuffer* createVertexBuffer() override;
    IRALVertexBuffer* createFastVertexBuffer(void* data, unsigned int size) override;
    IRALIndexBuffer* createIndexBuffer() override;
    IRALMesh* createMesh(unsigned int numVertices, unsigned int numIndices,
                         IRALVertexDescription const* description, unsigned short vertexSize,
                         bool isStatic) override;
    IRALMesh* createFastMesh(unsigned int numVertices, unsigned int numIndices,
                             IRALVertexDescription const* description, unsigned short vertexSize,
                             bool isStatic, void* data) override;

    // Textures and the loader of texture palette files. A texture bound to a stage loads itself into
    // the texture map of that number; null or a stage beyond the maps binds nothing.
    IRALTexture* createTexture() override;
    IRALTextureLoader* createTextureLoader() override;
    void bindTexture(unsigned int stage, IRALTexture* texture) override;

    // The console lights (RALDirectionalLightWii, RALPointLightWii, RALSpotLightWii).
    RALDirectionalLight* createDirectionalLight(ZKUVector3 const& direction) override;
    RALPointLight* createPointLight(ZKUVector3 const& position, float k0, float k1, float k2) override;
    RALSpotLight* createSpotLight(ZKUVector3 const& position, ZKUVector3 const& direction, float k0, float k1,
                                  float k2, float innerAngle, float cutoffAngle) override;

    IRALShapeDraw* createShapeDraw() override;
    IRALDevText* createDevText() override;
    // Render targets (RALRenderTargetWii), the screen blur and the shadow map; the shadow map is
    // null when its textures cannot be had.
    IRALRenderTarget* createRenderTarget() override;
    IRALEffect* createEffect() override;
    IRALShadowMap* createShadowMap() override;
    IRALScreenBlur* createScreenBlur() override;

    // This device has neither.
    IRALFogApplier* createFogApplier() override { return nullptr; }
    IRALFogInfo* createFogInfo() override { return nullptr; }

    StringToEnumConverter const& getStringToEnumConverter() const override { return mConverter; }
    // Sets the copy-clear colour and depth; the next copy that clears uses them.
    void clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& colourValue, float z,
                      unsigned long stencilValue) override;
    // Video mode, FIFO and frame buffers, with the screen black until the first beginScene. A
    // failure code when the memory cannot be had or the TV format is unknown.
    unsigned int init(WALWindow const* window, RALSetupInfo& setupInfo, bool flag) override;
    void shutdown() override;
    bool fillDeviceCaps(RALDeviceCaps& caps) override;
    bool checkDepthAndStencilFormatSupport(unsigned int, unsigned int, eRALSurfaceFormat) override
    {
        return true;
    }
    eRALSurfaceFormat getDepthAndStencilFormat() override;
    // The console device is never lost.
    unsigned int ping() override;
    bool reset() override { return true; }
    void* getBackBuffer() override { return mpDisplayBuffer; }
    void setViewport(RALViewport const& viewport) override;
    void getViewport(RALViewport& viewport) const override { viewport = mViewport; }
    bool beginScene() override;
    bool endScene() override { return true; }
    bool flip(ZKURect* source, ZKURect* destination) override;
    void resetDeviceStates() override;
    void syncDeviceStates() override {}
    void setTransformWorld(ZKUTransform const& world) override;
    void setTransformView(ZKUTransform const& view) override;
    void setTransformProj(ZKUTransform const& proj) override;
    void setStateReadZ(bool) override {}
    void setStateWireframe(bool) override {}
    bool getStateWireframe() const override { return false; }
    void setGlobalAmbient(ZKUColor const& colour) override;
    void getGlobalAmbient(ZKUColor& colour) override;
    // A slot of 8 or more is no slot of the device: ignored, with a report.
    void lightEnable(unsigned int slot, bool enable) override;
    void drawIndexedPrim(eRALDrawPrimitive primitive, int baseVertex, unsigned int minIndex,
                         unsigned int numVertices, unsigned int startIndex, unsigned int primCount) override;
    void drawPrim(eRALDrawPrimitive primitive, unsigned int startVertex, unsigned int primCount) override;
    void evictUnusedResources() override {}
    void clearActiveLights() override { mLightMask = 0; }
    int beginMainPasses() override;
    void beginMainPass(int pass) override;
    void endMainPass() override;
    void endMainPasses() override;
    void setVsyncOverrideDisable(bool disable) override { mVsyncOverrideDisabled = disable; }
    bool setFullscreen(bool) override { return true; }
    void setBlack(bool black) override;
    bool getBlack() const override { return mBlack; }

    // Used by the device's buffers, meshes, lights and render targets.
    void setStreamSource(unsigned int stream, unsigned int offset, RALLockableVertexBuffer const* buffer);
    void bindIndexBuffer(RALIndexBufferWii const* buffer) { mpIndexBuffer = buffer; }
    void bindVertexDescription(RALVertexDescriptionWii const* description)
    {
        mpVertexDescription = description;
    }
    // The light the slot refers to; a slot outside 0-7 is ignored, with a report.
    void setCurrentLight(int slot, IRALLightWii* light);
    IRALLightWii* getCurrentLight(unsigned int slot) const
    {
        return slot < kNumLightSlots ? mpLights[slot] : nullptr;
    }
    // Every slot that refers to the light forgets it; a light calls this as it dies.
    void releaseLight(IRALLightWii const* light);
    // Where textures find their block codec; none (the default) makes conversions to compressed
    // formats fail.
    void setCodecFactory(ZKUCodecFactory* factory) { mpCodecFactory = factory; }
    ZKUCodecFactory* getCodecFactory() const { return mpCodecFactory; }
    void getLightMask(GXLightID& mask) const { mask = static_cast<GXLightID>(mLightMask); }
    // Set while a render target, the screen blur or the shadow map draws into a texture.
    void setRenderToTexture(bool active) { mRenderToTexture = active; }
    // Drawing into a texture under anti-aliasing: 24-bit colour without dithering (true), or back
    // to the anti-aliased 16-bit colour with dithering (false).
    static void setTexturePixelFormat(bool texture);
    // The copy filter of the active render mode (true), or none, for copies into textures (false).
    void setScreenCopyFilter(bool screen) const;
    bool isAntiAliasing() const;
    // The primitive the library draws for primitive, and the vertices primCount of them take.
    static GXPrimitive getWiiPrimData(eRALDrawPrimitive primitive, unsigned int primCount,
                                      unsigned int& vertexCount);
    // The video gamma nearest gamma (0.1 to 3.0, halves going up).
    static VIGamma toVIGamma(float gamma);
    void setupGammaCorrection(float gamma);
    // Loads the light of every enabled slot, moved into the model space of the current world.
    void updateLights();
    void copyAABottomPass();
    void drawIndexedPrimSetup(eRALDrawPrimitive primitive, int baseVertex, unsigned int minIndex,
                              unsigned int numVertices, unsigned int startIndex, unsigned int primCount);
    void drawIndexedPrimBlit(eRALDrawPrimitive primitive, unsigned int primCount, unsigned int startIndex);

    GXRenderModeObj const& getRenderMode() const { return *mpMode; }
    GXRenderModeObj const& getNormalRenderMode() const { return mRenderMode.getNormalMode(); }
    // The current view, kept up to date by setTransformView.
    Mtx const& getViewMatrix() const { return mView; }

private:
    // The copy of the frame buffer lines the display shows; 32-byte multiple.
    unsigned int frameBufferSize() const;
    // The bound stream's vertex firstVertex; null without a stream, its data or a description.
    unsigned char* boundVertices(long long firstVertex) const;
    // False (and reported) for more vertices than one primitive takes.
    static bool fitsOneDraw(unsigned int vertexCount);
    void loadViewWorld();
    void freeMemory();

    GXFifoObj* mpFifo = nullptr;
    void* mpFifoMemory = nullptr;
    // Receives every display copy; flip hands it to the video interface and swaps.
    void* mpCompositionBuffer = nullptr;
    void* mpDisplayBuffer = nullptr;
    RALWiiAARenderMode mRenderMode;
    GXRenderModeObj const* mpMode = &mRenderMode.getNormalMode();
    Mtx mView;
    Mtx mWorld;
    RALLockableVertexBuffer const* mpStreamSource = nullptr;
    RALIndexBufferWii const* mpIndexBuffer = nullptr;
    RALVertexDescriptionWii const* mpVertexDescription = nullptr;
    unsigned int mLightMask = 0;
    ZKUCodecFactory* mpCodecFactory = nullptr;
    float mGlobalAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    IRALLightWii* mpLights[kNumLightSlots] = {};
    RALStringToEnumConverterWii mConverter;
    SALMemoryAllocator32BWii mAllocator;
    ISALMemoryAllocator& mGraphicsMemory;
    RALViewport mViewport;
    RALSetupInfo* mpSetupInfo = nullptr;
    bool mRenderToTexture = false;
    int mCurrentPass = -1;
    bool mUnblankAtFirstScene = true;
    bool mVsyncOverrideDisabled = false;
    bool mBlack = false;
};
