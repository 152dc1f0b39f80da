#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IRALDevice;
class ZKRTexture;

// Holds the placeholder that stands in for a texture that cannot be had: 8 x 8 texels of pink
// (red 255, green 128, blue 192, opaque), made on the device when the holder is made.
class ZKRMissingTexture
{
public:
    explicit ZKRMissingTexture(IRALDevice& device);
    ~ZKRMissingTexture();
    ZKRMissingTexture(ZKRMissingTexture const&) = delete;
    ZKRMissingTexture& operator=(ZKRMissingTexture const&) = delete;

    // Null only when there was no memory for the placeholder.
    ZKURefCountedPtr<ZKRTexture> getTexture() const;

private:
    void createMissingTexture();

    ZKURefCountedPtr<ZKRTexture> mTexture;
    IRALDevice& mDevice;
};
