#pragma once
#include "render/material/IZKRTexture.h"
#include "resource/IZKTextureDecompressor.h"

// Stands for the render device's texture decompressor when there is no device to make textures
// on: saved thumbnails then stay unshown.
class QXNoDeviceTextureDecompressor final : public IZKTextureDecompressor
{
public:
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return nullptr; }
};
