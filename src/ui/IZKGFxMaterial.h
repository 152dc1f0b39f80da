#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IRALDevice;
class IZKRMaterial;
class IZKRTexture;
class ZKRGeometryData;
class ZKUColor;
class ZKUTransform;

// The one material all movie drawing goes through: it holds every graphics state of the user
// interface and sends only the changed ones to the material's effect before a draw. The enumerated
// values are plain numbers whose meaning is data of the UI effect. A stage is 0 or 1.
class IZKGFxMaterial
{
public:
    using eUIZMode = unsigned int;
    using eColorWrite = unsigned int;
    using eStencilState = unsigned int;
    using eTextureStageDesc = unsigned int;

    virtual ~IZKGFxMaterial() = default;
    virtual bool init(ZKURefCountedPtr<IZKRMaterial> const& material) = 0;
    virtual void disableAllTexCoordGen() = 0;
    virtual void resetStates() = 0;
    virtual void drawGeometry(IRALDevice& device, ZKRGeometryData& geometry) = 0;
    virtual void endFrame() = 0;
    virtual void setAlphaBlending(bool enable) = 0;
    virtual void setColorFactor(ZKUColor const& colour) = 0;
    virtual void setMipmapBias(float bias) = 0;
    virtual void setWriteZ(bool enable) = 0;
    virtual void setZMode(eUIZMode mode) = 0;
    virtual void setTextureTransform(ZKUTransform const& transform, unsigned int stage) = 0;
    virtual void setUVGenEnable(bool enable, unsigned int stage) = 0;
    virtual void setColorWrite(eColorWrite mode) = 0;
    virtual void setStencilEnable(bool enable) = 0;
    virtual void setStencilState(eStencilState state) = 0;
    virtual void setStencilRef(unsigned int reference) = 0;
    virtual void setTextureWrapMode(int wrapMode, unsigned int stage) = 0;
    virtual void setTextureStageDesc(eTextureStageDesc desc) = 0;
    virtual void setBlendMode(unsigned int mode) = 0;
    virtual void setTexture(IZKRTexture const* texture, unsigned int stage) = 0;
    virtual void setSampleMode(int sampleMode) = 0;
};
