#pragma once

class ZKRAABox;
class ZKRCamera;

// Makes the frame's shadow map: the shadow casters are drawn from its shadow camera between
// beginGenerate and endGenerate.
class IZKRShadowManager
{
public:
    virtual ~IZKRShadowManager() = default;
    virtual bool isEnabled() const = 0;
    // Null while no shadow map is made.
    virtual ZKRCamera* getShadowCamera() = 0;
    // Fits the shadow camera to the view's box; false when no shadow map is made this frame.
    virtual bool beginGenerate(ZKRCamera const& view, ZKRAABox const& shadowBox) = 0;
    virtual void endGenerate(ZKRCamera const& view, bool apply) = 0;
};
