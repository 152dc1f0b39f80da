#pragma once
// What one draw of the rasteriser works with: the state it is drawn under, the embedded frame
// buffer, where its textures come from and which rows of the frame buffer it may write. A drawing
// worker owns every workers-th band of rows, so that workers never write the same pixel and each
// pixel sees its draws in the order they were recorded.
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
    // Rows in bands of 1 << bandShift; this target's are the bands whose number modulo workers is
    // worker.
    u32 bandShift;
    u32 workers;
    u32 worker;

    bool ownsRow(s64 y) const
    {
        return workers == 1 || static_cast<u32>(y >> bandShift) % workers == worker;
    }
    // Whether a row from first to last (exclusive) is this target's.
    bool ownsAnyRow(s64 first, s64 last) const
    {
        if (workers == 1 || last - first >= (s64{1} << bandShift) * workers)
        {
            return true;
        }
        for (s64 band = first >> bandShift; band <= (last - 1) >> bandShift; ++band)
        {
            if (static_cast<u32>(band) % workers == worker)
            {
                return true;
            }
        }
        return false;
    }
};
