#pragma once
#include "render/device/RALTextureWii.h"
#include "render/device/RALViewport.h"

class RALDeviceWii;

// A console texture that drawing goes into between push and pop: the frame buffer is drawn as
// usual, and pop copies it into the texture and clears it. While pushed the device renders to a
// texture (no anti-aliasing); with anti-aliasing the frame buffer holds 24-bit colour meanwhile.
class RALRenderTargetWii : public RALTextureWii
{
public:
    explicit RALRenderTargetWii(RALDeviceWii& device);

    // Viewport and scissor over info's size. The flag is not used.
    bool push(RALTextureInfo const& info, bool& flag) override;
    // Copies into the texture and returns to the screen; false, with viewport, scissor and
    // anti-aliasing restored all the same, when the texture has no memory.
    bool pop() override;

    void setColorWrite(bool enable) { mColorWrite = enable; }
    void setDepthWrite(bool enable) { mDepthWrite = enable; }

private:
    void copyIntoTexture(unsigned char* memory) const;
    void restoreScreen();

    RALDeviceWii& mDevice;
    RALViewport mSavedViewport;
    bool mColorWrite = true;
    bool mDepthWrite = true;
    bool mRestoreAntiAliasing;
};
