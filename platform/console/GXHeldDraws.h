#pragma once
// Draws the graphics stand-in holds back while it records only (GXStandInSetRecordOnly): a frame
// nobody looks at need not be drawn. A draw is decoded, checked and recorded as always; it is
// handed to the drawing, in the order it was sent, once something may read the pixels it draws (a
// copy into a texture, a pixel read, any wait for the drawing), and dropped when a display copy
// clears every pixel it could have touched first.
#include "console/GXHostAllocator.h"
#include "console/GXState.h"

#include <vector>

struct GXDecodedTexture;
class GXDrawQueue;

class GXHeldDraws
{
public:
    bool empty() const { return mDraws.empty(); }
    // Room for the next draw's count vertices, for them to be decoded in place before hold() takes
    // them; what is not held is dropped.
    GXRecordVertex* vertexRoom(u32 count);
    // Holds a draw of count vertices under the state of that revision. The vertices were decoded
    // into the room given last, which lies earlier now if what was held was released meanwhile.
    void hold(GXState const& state, u64 revision, GXDecodedTexture const* const (&textures)[GX_MAX_TEXMAP],
              GXPrimitive primitive, GXRecordVertex const* vertices, u32 count);
    // Hands what is held to the queue, in order, and holds nothing more.
    void release(GXDrawQueue& queue);
    // Whether clearing the rectangle wipes every pixel the held draws may have drawn.
    bool clearedBy(u32 left, u32 top, u32 width, u32 height) const;
    void drop();

private:
    struct Draw
    {
        u32 state;
        u64 revision;
        u32 firstVertex;
        u32 count;
        GXPrimitive primitive;
        GXDecodedTexture const* textures[GX_MAX_TEXMAP];
    };
    template <typename T> using HostVector = std::vector<T, GXHostAllocator<T>>;

    HostVector<GXState> mStates;
    HostVector<Draw> mDraws;
    HostVector<GXRecordVertex> mVertices;
    u32 mVertexCount = 0;
    // The scissor boxes of the held draws together (left, top, right, bottom): they draw nowhere
    // else, unless a box was offset.
    u32 mReach[4] = {};
    bool mOffset = false;
};
