#pragma once

class IRALDevice;
class IZKRLightManager;
class IZKRShapeDraw;
class ZKRBufferManager;
class ZKUColor;
class ZKUTransform;
class ZKUVector3;
struct RALSetupInfo;
struct RALViewport;

// The engine's renderer: it brackets frames, forwards clears, matrices and viewport to the device
// while keeping the matrices, and hands out the renderer-wide services.
class IZKRRenderer
{
public:
    virtual ~IZKRRenderer() = default;
    // False when the frame cannot be drawn (device lost or not ready); the caller skips drawing.
    virtual bool beginFrame() = 0;
    // Ends the scene and, when present, shows the frame.
    virtual bool endFrame(bool present) = 0;
    virtual void clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& colourValue, float z,
                              unsigned long stencilValue) = 0;
    // The three matrices change nothing while the device is lost.
    virtual void setWorld(ZKUTransform const& world) = 0;
    virtual void setView(ZKUTransform const& view, ZKUVector3 const& cameraPosition) = 0;
    virtual void setProj(ZKUTransform const& proj) = 0;
    virtual ZKUTransform const& getWorld() const = 0;
    virtual ZKUTransform const& getView() const = 0;
    virtual ZKUTransform const& getProj() const = 0;
    virtual void getViewport(RALViewport& viewport) const = 0;
    virtual void setViewport(RALViewport const& viewport) = 0;
    // Null before a successful init.
    virtual IZKRShapeDraw* getShapeDraw() = 0;
    virtual IZKRLightManager* getLightMgr() = 0;
    virtual ZKRBufferManager* getBufferMgr() = 0;
    virtual IRALDevice* getRALDevice() = 0;
    virtual IRALDevice const* getRALDevice() const = 0;
    virtual RALSetupInfo const& getRenderSetupInfo() const = 0;
    // Draws the queued debug shapes; false when there is nothing to draw or nothing to draw with.
    virtual bool debugDraw() = 0;
    // Prints the developer text of the frame while it is shown; false when nothing was printed.
    virtual bool renderDevText() = 0;
};
