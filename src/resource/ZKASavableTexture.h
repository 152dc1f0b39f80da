#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/IZKRTexture.h"

class IZKDataBuffer;
class IZKTextureCompressor;
class IZKTextureDecompressor;

// A texture kept compressed in memory and decompressed on request. It knows whether its content
// was set since the last save.
class ZKASavableTexture
{
public:
    // Takes data over.
    ZKASavableTexture(IZKTextureCompressor& compressor, IZKTextureDecompressor& decompressor,
                      IZKDataBuffer const* data, bool newContent);
    ZKASavableTexture(IZKTextureCompressor& compressor, IZKTextureDecompressor& decompressor,
                      ZKURefCountedPtr<IZKRTexture> const& texture);
    ~ZKASavableTexture();
    ZKASavableTexture(ZKASavableTexture const&) = delete;
    ZKASavableTexture& operator=(ZKASavableTexture const&) = delete;

    // Takes data over in place of the data held; the content counts as saved.
    void set(IZKDataBuffer const* data);
    // Compresses the texture at once; the content counts as new.
    void set(ZKURefCountedPtr<IZKRTexture> const& texture);
    // The compressed data, null when there is none.
    IZKDataBuffer const* getBuffer();
    // A new texture decompressed at full size, or the live one while it is held.
    ZKURefCountedPtr<IZKRTexture> getTexture();
    // Compresses a held live texture (keeping the data held when that fails) and marks the content
    // as saved.
    void compress();
    void removeTexture() { mTexture.release(); }
    bool hasNewTexture() const { return mNewContent; }

private:
    IZKTextureCompressor& mCompressor;
    IZKTextureDecompressor& mDecompressor;
    IZKDataBuffer const* mpData = nullptr;
    ZKURefCountedPtr<IZKRTexture> mTexture;
    bool mNewContent = false;
};
