#pragma once
// What one draw of the rasteriser works with: the state it is drawn under, the embedded frame
// buffer, where its textures come from and which rows of the frame buffer it may write. The drawing
// workers draw band by band of rows, one worker a band at a time, so that workers never write the
// same pixel and each pixel sees its draws in the order they were recorded.
#include "console/GXState.h"

struct GXDecodedTexture;
class GXTextureCache;

struct GXDrawTarget
{
    GXState const* state;
    u32* colors;
    u32* depths;
    // The textures of the draw's texture maps, resolved when it was recorded; when null they come
    // from the cache as the draw begins.
    GXDecodedTexture const* const* resolved;
    GXTextureCache* textures;
    // Rows in bands of 1 << bandShift numbered modulo bandCount; this target's are the bands
    // numbered band, every row when bandCount is 1.
    u32 bandShift;
    u32 bandCount;
    u32 band;

    bool ownsRow(s64 y) const
    {
        return bandCount == 1 || static_cast<u32>(y >> bandShift) % bandCount == band;
    }
};
