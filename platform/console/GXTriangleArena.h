#pragma once
// Where a drawing worker keeps the triangles it sets up between two drains of the drawing queue, for
// every worker to fill its own rows from. A primitive's triangles lie together, each with copies of
// its screen vertices, and then go into bins, one for each band of rows they touch, so that a band
// reads its own triangles only. The storage comes in chunks that never move while the triangles
// are read: when a chunk runs out, the primitive being set up (which nobody reads yet) moves whole
// into the next one. Chunks are kept when the arena is cleared, so that after the first frames
// nothing is allocated.
#include "console/GXHostAllocator.h"
#include "console/GXRasteriser.h"

#include <cstdint>
#include <vector>

class GXTriangleArena
{
public:
    GXTriangleArena() = default;
    GXTriangleArena(GXTriangleArena const&) = delete;
    GXTriangleArena& operator=(GXTriangleArena const&) = delete;
    ~GXTriangleArena();

    // Starts a primitive's triangles.
    void beginPrimitive();
    // Adds a triangle of the primitive with copies of its vertices.
    void add(GXRasteriser::Triangle const& triangle);
    // The primitive's triangles in the order they were added.
    GXRasteriser::Triangle const* triangles() const;
    u32 count() const { return mUsed - mFirst; }
    // Sorts the primitive's triangles into bins by the bands of 1 << shift rows they touch, bands
    // numbered modulo count (at most 64), once its last triangle is added; binOf() reads them.
    u32 const* bin(u32 shift, u32 count);
    // The indices of the triangles in a band's bin, in the order they were added.
    struct Bin
    {
        u32 const* indices;
        u32 count;
    };
    static Bin binOf(u32 const* bins, u32 bin);
    // Forgets every triangle; only when nobody reads them any more.
    void clear();

private:
    using Corners = GXRasteriser::ScreenVertex[3];
    struct Chunk
    {
        GXRasteriser::Triangle* triangles;
        Corners* vertices;
        u32 capacity;
    };

    // Moves the primitive begun into the next chunk, with room for it to double.
    void nextChunk();
    static Chunk allocate(u32 capacity);
    static void release(Chunk const& chunk);

    // Room for words of bins that never moves while they are read.
    u32* binRoom(u32 words);
    struct BinChunk
    {
        u32* words;
        u32 capacity;
    };

    std::vector<Chunk, GXHostAllocator<Chunk>> mChunks;
    u32 mChunk = 0; // the chunk being filled
    u32 mFirst = 0; // the primitive's first triangle in it
    u32 mUsed = 0;
    std::vector<BinChunk, GXHostAllocator<BinChunk>> mBinChunks;
    u32 mBinChunk = 0;
    u32 mBinUsed = 0;
};
