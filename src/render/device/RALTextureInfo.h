#pragma once
#include "core/string/ZKUnicodeStringToken.h"
#include "render/device/eRALSurfaceFormat.h"

// A device texture's description. The name labels the texture and takes no part in comparisons.
struct RALTextureInfo
{
    unsigned int width = 0;
    unsigned int height = 0;
    // 0 and 1 both mean a single level.
    unsigned int mipCount = 0;
    eRALSurfaceFormat surfaceFormat = kRALSurfaceFormat_None;
    ZKUnicodeStringToken name;
    // The texture factory's first flag, its negation and its second flag; the last marks a texture
    // read from a palette file or decoded from an encoded one.
    unsigned char flags[4] = {};

    static RALTextureInfo const sDefaultTextureInfo;

    bool operator==(RALTextureInfo const& other) const
    {
        return width == other.width && height == other.height && mipCount == other.mipCount &&
               surfaceFormat == other.surfaceFormat && flags[0] == other.flags[0] &&
               flags[1] == other.flags[1] && flags[2] == other.flags[2] && flags[3] == other.flags[3];
    }
    // Same size, levels, format and third flag: texels of one can be copied into the other.
    bool textureFormatsMatch(RALTextureInfo const& other) const
    {
        return width == other.width && height == other.height && mipCount == other.mipCount &&
               surfaceFormat == other.surfaceFormat && flags[2] == other.flags[2];
    }
};

inline RALTextureInfo const RALTextureInfo::sDefaultTextureInfo{};
