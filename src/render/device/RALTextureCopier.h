#pragma once
#include "render/device/RALTextureInfo.h"

// A view of a texture's texels for copying them between layouts; it owns nothing. The okay flag
// is false when there are no texels or a check failed; every operation of a copier that is not
// okay fails.
class RALTextureCopier
{
public:
    RALTextureCopier(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch);
    // Read-only texels: the copier is only ever read.
    RALTextureCopier(RALTextureInfo const& info, unsigned char const* texels, unsigned int pitch);

    unsigned int GetWidth() const { return mInfo.width; }
    unsigned int GetHeight() const { return mInfo.height; }
    eRALSurfaceFormat GetFormat() const { return mInfo.surfaceFormat; }
    unsigned long GetTexelCount() const { return mTexelCount; }
    unsigned int GetPitch() const { return mPitch; }
    unsigned char* GetTexels() const { return mpTexels; }
    RALTextureInfo const& GetInfo() const { return mInfo; }
    bool CheckOkay() const { return mOkay; }

    // Same width and height.
    bool TexturesAreCompatible(RALTextureCopier const& other) const;
    // This copier's format is format, and it is okay.
    bool AssertFormat(eRALSurfaceFormat format) const;
    bool TexturesAreOkayAndMatchDesiredFormat(RALTextureCopier const& other, eRALSurfaceFormat format) const;

protected:
    // The texels an operation covers: all for a count of -1. A larger count than the texture holds
    // fails and clears the okay flag.
    bool takeCount(long count, unsigned long& texels) const;
    void fail() { mOkay = false; }

private:
    RALTextureInfo mInfo;
    unsigned char* mpTexels;
    unsigned long mTexelCount;
    unsigned int mPitch;
    mutable bool mOkay;
};
