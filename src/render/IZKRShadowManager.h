#pragma once

class ZKRAABox;
class ZKRCamera;
class ZKRShadowCamera;

// The shadow depth pass as the frame driver sees it: while enabled, the casters are drawn between
// a successful beginGenerate and endGenerate.
class IZKRShadowManager
{
public:
    virtual ~IZKRShadowManager() = default;
    virtual bool init() = 0;
    virtual bool beginGenerate(ZKRCamera const& viewCamera, ZKRAABox const& focusBox) = 0;
    // restoreViewport puts the viewport from before beginGenerate back.
    virtual bool endGenerate(ZKRCamera const& viewCamera, bool restoreViewport) = 0;
    virtual void setIntensity(float intensity) = 0;
    virtual float getIntenisty() const = 0;
    virtual bool isEnabled() const = 0;
    virtual ZKRShadowCamera* getShadowCamera() = 0;
};
