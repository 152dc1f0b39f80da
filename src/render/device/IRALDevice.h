#pragma once
#include "render/device/IRALTexture.h"
#include "render/device/RALDeviceCaps.h"
#include "render/device/RALSetupInfo.h"
#include "render/device/RALViewport.h"
#include "render/device/eRALDrawPrimitive.h"
#include "render/device/eRALSurfaceFormat.h"

class IRALDevText;
class IRALEffect;
class IRALFogApplier;
class IRALFogInfo;
class IRALIndexBuffer;
class IRALMesh;
class RALDirectionalLight;
class RALPointLight;
class RALSpotLight;
class IRALScreenBlur;
class IRALShadowMap;
class IRALShapeDraw;
class IRALTexture;
class IRALTextureLoader;
class IRALVertexBuffer;
class IRALVertexDescription;
class StringToEnumConverter;
class WALWindow;
class ZKUColor;
struct ZKURect;
class ZKUTransform;
class ZKUVector3;

// The render device: the one object through which the renderer creates every GPU-side object, sets
// transforms, lights and viewport, draws and presents. Objects it creates are owned by the caller.
// Result codes are those of render/device/RALResult.h.
class IRALDevice
{
public:
    virtual ~IRALDevice() = default;

    virtual IRALShapeDraw* createShapeDraw() = 0;
    virtual IRALDevText* createDevText() = 0;
    virtual IRALVertexDescription* createVertexDescription() = 0;
    virtual IRALVertexBuffer* createVertexBuffer() = 0;
    // A vertex buffer over the caller's memory; a device without one makes a plain buffer.
    virtual IRALVertexBuffer* createFastVertexBuffer(void* data, unsigned int size);
    virtual IRALIndexBuffer* createIndexBuffer() = 0;
    virtual IRALMesh* createMesh(unsigned int numVertices, unsigned int numIndices,
                                 IRALVertexDescription const* description, unsigned short vertexSize,
                                 bool isStatic) = 0;
    // A mesh over the caller's memory; a device without one makes a plain mesh and ignores data.
    virtual IRALMesh* createFastMesh(unsigned int numVertices, unsigned int numIndices,
                                     IRALVertexDescription const* description, unsigned short vertexSize,
                                     bool isStatic, void* data);
    virtual IRALTexture* createTexture() = 0;
    virtual IRALRenderTarget* createRenderTarget() = 0;
    virtual IRALTextureLoader* createTextureLoader() = 0;
    virtual IRALEffect* createEffect() = 0;
    virtual IRALFogApplier* createFogApplier() = 0;
    // Lights; null when no memory is left. k0, k1 and k2 fade a light with distance, the spot
    // light's angles are in degrees.
    virtual RALDirectionalLight* createDirectionalLight(ZKUVector3 const& direction) = 0;
    virtual RALPointLight* createPointLight(ZKUVector3 const& position, float k0, float k1, float k2) = 0;
    virtual RALSpotLight* createSpotLight(ZKUVector3 const& position, ZKUVector3 const& direction, float k0,
                                          float k1, float k2, float innerAngle, float cutoffAngle) = 0;
    // The names of the graphics library's settings, as effect files write them.
    virtual StringToEnumConverter const& getStringToEnumConverter() const = 0;
    // Null when the shadow map cannot be made ready.
    virtual IRALShadowMap* createShadowMap() = 0;
    virtual IRALScreenBlur* createScreenBlur() = 0;

    virtual void clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& colourValue, float z,
                              unsigned long stencilValue) = 0;
    // The device keeps a pointer to setupInfo, which outlives it.
    virtual unsigned int init(WALWindow const* window, RALSetupInfo& setupInfo, bool flag) = 0;
    virtual void shutdown() = 0;
    virtual bool fillDeviceCaps(RALDeviceCaps& caps) = 0;
    virtual bool checkDepthAndStencilFormatSupport(unsigned int width, unsigned int height,
                                                   eRALSurfaceFormat format) = 0;
    virtual eRALSurfaceFormat getDepthAndStencilFormat() = 0;
    virtual unsigned int ping() = 0;
    virtual bool reset() = 0;
    virtual void* getBackBuffer() = 0;
    virtual void setViewport(RALViewport const& viewport) = 0;
    virtual void getViewport(RALViewport& viewport) const = 0;
    virtual bool beginScene() = 0;
    virtual bool endScene() = 0;
    virtual bool flip(ZKURect* source, ZKURect* destination) = 0;
    virtual void resetDeviceStates() = 0;
    virtual void syncDeviceStates() = 0;
    virtual void setTransformWorld(ZKUTransform const& world) = 0;
    virtual void setTransformView(ZKUTransform const& view) = 0;
    virtual void setTransformProj(ZKUTransform const& proj) = 0;
    virtual void setStateReadZ(bool enable) = 0;
    virtual void setStateWireframe(bool enable) = 0;
    virtual bool getStateWireframe() const = 0;
    virtual void setGlobalAmbient(ZKUColor const& colour) = 0;
    virtual void getGlobalAmbient(ZKUColor& colour) = 0;
    virtual void lightEnable(unsigned int slot, bool enable) = 0;
    virtual void drawIndexedPrim(eRALDrawPrimitive primitive, int baseVertex, unsigned int minIndex,
                                 unsigned int numVertices, unsigned int startIndex,
                                 unsigned int primCount) = 0;
    virtual void drawPrim(eRALDrawPrimitive primitive, unsigned int startVertex, unsigned int primCount) = 0;
    virtual void evictUnusedResources() = 0;
    virtual void clearActiveLights() = 0;
    virtual void bindTexture(unsigned int stage, IRALTexture* texture) = 0;
    // How many times the scene is drawn this frame, each between beginMainPass and endMainPass.
    virtual int beginMainPasses() = 0;
    virtual void beginMainPass(int pass) = 0;
    virtual void endMainPass() = 0;
    virtual void endMainPasses() = 0;
    // While set, flip never waits for the retrace.
    virtual void setVsyncOverrideDisable(bool disable) = 0;
    virtual bool setFullscreen(bool fullscreen) = 0;
    virtual void setBlack(bool black) = 0;
    virtual bool getBlack() const = 0;
    virtual IRALFogInfo* createFogInfo() = 0;
};
