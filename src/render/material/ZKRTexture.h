#pragma once
#include "core/message/ZKUListener.h"
#include "render/material/IZKRTexture.h"

class IRALDevice;

// An ordinary texture: owns at most one device texture and caches its description. When the
// device is lost, a texture whose description is not managed lets its device texture go, and
// makes a new, empty one of the same description when the device is back.
class ZKRTexture : public IZKRTexture, public ZKUListener
{
public:
    // Without a device texture, with the default description.
    explicit ZKRTexture(ZKUResourceName const& name);
    // Without a device texture, with a copy of the description.
    ZKRTexture(ZKUResourceName const& name, RALTextureInfo const& info);
    // Adopts the device texture, which it deletes.
    ZKRTexture(ZKUResourceName const& name, RALTextureInfo const& info, IRALTexture* texture);
    ~ZKRTexture() override;

    void bind(RALEffectTextureInfo const& slot) const override;
    // Null when there is no device texture or the level cannot be locked.
    unsigned char* lock(unsigned int& pitch, unsigned int level, eRALCubemapFace face) override;
    void unlock() override;
    RALTextureInfo const& getRalInfo() const override;
    // Into a 32-bit RGBA texture only.
    bool copyTexelsFromBitmap(unsigned char* texels, unsigned char const* bitmap,
                              unsigned int pitch) const override;
    void getColorValueForPixel(unsigned char const* texels, unsigned int pitch, unsigned int x,
                               unsigned int y, ZKUColor& colour) const override;
    IRALTexture* getRALTexture() override { return mpTexture; }
    IRALTexture const* getRALTexture() const { return mpTexture; }

    void processMessage(ZKUMessage const& message) override;
    // A new device texture of the description, replacing the old one. False when the device gives
    // none or cannot initialise it; a device texture that was made stays with the texture.
    virtual bool createRALTexture(IRALDevice& device);
    void releaseRALTexture();
    virtual void onDeviceLost();
    virtual void onDeviceReset(IRALDevice& device);

protected:
    // Replaces the device texture by texture (owned from now on), initialised to the description.
    bool adoptRALTexture(IRALDevice& device, IRALTexture* texture);

private:
    // Whether the device texture survives a device loss (the description's second flag).
    bool isManaged() const { return getRalInfo().flags[1] != 0; }

    IRALTexture* mpTexture = nullptr;
    // Refreshed from the device texture whenever it is read.
    mutable RALTextureInfo mInfo;
};
