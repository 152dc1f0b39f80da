#include "console/GXTriangleArena.h"

#include <algorithm>

namespace
{
// About 2.4 MB: the triangles of a busy frame's stretch between two waits fill a few.
constexpr u32 kGXTriangleArenaChunk = 4096;
} // namespace

GXTriangleArena::~GXTriangleArena()
{
    for (Chunk const& chunk : mChunks)
    {
        release(chunk);
    }
}

void GXTriangleArena::beginPrimitive()
{
    mFirst = mUsed;
    mRowBegin = INT64_MAX;
    mRowEnd = INT64_MIN;
}

void GXTriangleArena::add(GXRasteriser::Triangle const& triangle)
{
    if (mChunks.empty() || mUsed == mChunks[mChunk].capacity)
    {
        nextChunk();
    }
    Chunk const& chunk = mChunks[mChunk];
    Corners& corners = chunk.vertices[mUsed];
    GXRasteriser::Triangle& out = chunk.triangles[mUsed++];
    out = triangle;
    for (int i = 0; i < 3; ++i)
    {
        corners[i] = *triangle.v[i];
        out.v[i] = &corners[i];
    }
    mRowBegin = std::min(mRowBegin, triangle.rowBegin);
    mRowEnd = std::max(mRowEnd, triangle.rowEnd);
}

GXRasteriser::Triangle const* GXTriangleArena::triangles() const
{
    return mChunks.empty() ? nullptr : mChunks[mChunk].triangles + mFirst;
}

void GXTriangleArena::clear()
{
    mChunk = 0;
    mFirst = 0;
    mUsed = 0;
}

void GXTriangleArena::nextChunk()
{
    bool const first = mChunks.empty();
    u32 const carried = first ? 0 : mUsed - mFirst;
    u32 const needed = std::max(kGXTriangleArenaChunk, 2 * carried);
    u32 const next = first ? 0 : mChunk + 1;
    if (next == mChunks.size())
    {
        mChunks.push_back(allocate(needed));
    }
    else if (mChunks[next].capacity < needed)
    {
        release(mChunks[next]);
        mChunks[next] = allocate(needed);
    }
    Chunk const& to = mChunks[next];
    if (carried > 0)
    {
        Chunk const& from = mChunks[mChunk];
        for (u32 i = 0; i < carried; ++i)
        {
            std::copy_n(from.vertices[mFirst + i], 3, to.vertices[i]);
            to.triangles[i] = from.triangles[mFirst + i];
            for (int k = 0; k < 3; ++k)
            {
                to.triangles[i].v[k] = &to.vertices[i][k];
            }
        }
    }
    mChunk = next;
    mFirst = 0;
    mUsed = carried;
}

GXTriangleArena::Chunk GXTriangleArena::allocate(u32 capacity)
{
    return {GXHostAllocator<GXRasteriser::Triangle>().allocate(capacity), GXHostAllocator<Corners>().allocate(capacity),
            capacity};
}

void GXTriangleArena::release(Chunk const& chunk)
{
    GXHostAllocator<GXRasteriser::Triangle>().deallocate(chunk.triangles, chunk.capacity);
    GXHostAllocator<Corners>().deallocate(chunk.vertices, chunk.capacity);
}
