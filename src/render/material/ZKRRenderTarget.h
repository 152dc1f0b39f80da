#pragma once
#include "render/material/ZKRTexture.h"

// A texture that the device can draw into: push makes it the target of drawing, pop copies what
// was drawn into it and returns to the screen. Every render target is named "__ZKRRenderTarget__".
class ZKRRenderTarget : public ZKRTexture
{
public:
    // The flag is handed to the device at every push.
    ZKRRenderTarget(RALTextureInfo const& info, bool flag);
    ~ZKRRenderTarget() override;

    // A new device render target of the description; false when the device has none.
    bool createRALTexture(IRALDevice& device) override;
    // False without a device render target.
    bool push();
    bool pop();

    static ZKUResourceName const& getRenderTargetName();

private:
    bool mFlag;
};
