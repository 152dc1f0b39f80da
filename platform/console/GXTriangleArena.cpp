/*
 * Stores a primitive's triangles side by side in a chunk and sorts their indices into bins by
 * counting. A primitive runs from beginPrimitive() through its add() calls to bin(), whose result
 * binOf() reads without touching the arena. Triangles and bins advance separately, each through
 * its own list of chunks with a chunk index and a fill mark, until clear() rewinds both.
 */
#include "console/GXTriangleArena.h"

#include <algorithm>

namespace
{
// About 2.4 MB: the triangles of a busy frame's stretch between two waits fill a few.
constexpr u32 kGXTriangleArenaChunk = 4096;
// 256 KB of bins: a small primitive's take a few words, so that the triangles' chunk runs out first.
constexpr u32 kGXTriangleArenaBinWords = 65536;
} // namespace

GXTriangleArena::~GXTriangleArena()
{
    for (Chunk const& chunk : mChunks)
    {
        release(chunk);
    }
    for (BinChunk const& chunk : mBinChunks)
    {
        GXHostAllocator<u32>().deallocate(chunk.words, chunk.capacity);
    }
}

void GXTriangleArena::beginPrimitive()
{
    mFirst = mUsed;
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
    // The copied triangle still points at the caller's vertices; its pointers are turned to the
    // copies here, so that the caller may reuse its own.
    for (int i = 0; i < 3; ++i)
    {
        corners[i] = *triangle.v[i];
        out.v[i] = &corners[i];
    }
}

GXRasteriser::Triangle const* GXTriangleArena::triangles() const
{
    return mChunks.empty() ? nullptr : mChunks[mChunk].triangles + mFirst;
}

u32 const* GXTriangleArena::bin(u32 shift, u32 count)
{
    GXRasteriser::Triangle const* const first = triangles();
    u32 const triangleCount = this->count();
    // The bins of the bands a triangle touches, numbered as a drawing target numbers them, each once.
    auto forEachBand = [&](GXRasteriser::Triangle const& t, auto const& visit)
    {
        // One bit a bin, hence at most 64 bins. With count 4, bands 3 to 7 give bins 3, 0, 1, 2
        // and 3 again, and the second 3 is skipped.
        u64 seen = 0;
        // rowEnd is exclusive: with shift 3, rows 6 up to 18 touch bands 0 to 2.
        for (int64_t band = t.rowBegin >> shift; band <= (t.rowEnd - 1) >> shift; ++band)
        {
            u32 const bin = static_cast<u32>(band) % count;
            if ((seen & u64{1} << bin) == 0)
            {
                seen |= u64{1} << bin;
                visit(bin);
            }
        }
    };
    // low and high start crossed so that the first visit sets both; the span kept relies on at
    // least one visit.
    u32 total = 0;
    u32 low = count;
    u32 high = 0;
    for (u32 i = 0; i < triangleCount; ++i)
    {
        forEachBand(first[i],
                    [&](u32 bin)
                    {
                        ++total;
                        low = std::min(low, bin);
                        high = std::max(high, bin);
                    });
    }
    // The first bin kept and how many, then the bounds of those bins, then the indices.
    u32 const kept = high - low + 1;
    u32* const bins = binRoom(2 + kept + 1 + total);
    bins[0] = low;
    bins[1] = kept;
    u32* const bounds = bins + 2;
    // Reused room still holds older bins, and the counting below adds to what is there.
    std::fill_n(bounds, kept + 1, 0u);
    // Counts go one slot up, so that the running sum turns them into starts: bins of 2, 0 and 3
    // triangles give 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (u32 i = 0; i < triangleCount; ++i)
    {
        forEachBand(first[i], [&](u32 bin) { ++bounds[bin - low + 1]; });
    }
    for (u32 k = 0; k < kept; ++k)
    {
        bounds[k + 1] += bounds[k];
    }
    // Each bin is filled from its start, which its bound steps through up to the next bin's start;
    // the bounds are then those of the bins after.
    u32* const indices = bounds + kept + 1;
    for (u32 i = 0; i < triangleCount; ++i)
    {
        forEachBand(first[i], [&](u32 bin) { indices[bounds[bin - low]++] = i; });
    }
    // Filling left 2, 2, 5, 5 in that example; moving each bound up one, from the top so that none
    // is overwritten before it is read, brings back 0, 2, 2, 5.
    for (u32 k = kept; k > 0; --k)
    {
        bounds[k] = bounds[k - 1];
    }
    bounds[0] = 0;
    return bins;
}

GXTriangleArena::Bin GXTriangleArena::binOf(u32 const* bins, u32 bin)
{
    u32 const k = bin - bins[0]; // past the bins kept, or wrapped round below the first
    if (k >= bins[1])
    {
        return {nullptr, 0};
    }
    u32 const* const bounds = bins + 2;
    // A bin inside the kept span that has no triangles gets equal bounds and so a count of 0.
    return {bounds + bins[1] + 1 + bounds[k], bounds[k + 1] - bounds[k]};
}

void GXTriangleArena::clear()
{
    mChunk = 0;
    mFirst = 0;
    mUsed = 0;
    mBinChunk = 0;
    mBinUsed = 0;
}

u32* GXTriangleArena::binRoom(u32 words)
{
    if (mBinChunks.empty() || mBinUsed + words > mBinChunks[mBinChunk].capacity)
    {
        u32 const next = mBinChunks.empty() ? 0 : mBinChunk + 1;
        u32 const needed = std::max(kGXTriangleArenaBinWords, words);
        if (next == mBinChunks.size())
        {
            mBinChunks.push_back({GXHostAllocator<u32>().allocate(needed), needed});
        }
        else if (mBinChunks[next].capacity < needed)
        {
            // A chunk after the current one holds no bins handed out since clear(), so it can be
            // replaced.
            GXHostAllocator<u32>().deallocate(mBinChunks[next].words, mBinChunks[next].capacity);
            mBinChunks[next] = {GXHostAllocator<u32>().allocate(needed), needed};
        }
        mBinChunk = next;
        mBinUsed = 0;
    }
    u32* const room = mBinChunks[mBinChunk].words + mBinUsed;
    mBinUsed += words;
    return room;
}

void GXTriangleArena::nextChunk()
{
    bool const first = mChunks.empty();
    u32 const carried = first ? 0 : mUsed - mFirst;
    // Twice what is carried leaves room to go on adding: 4096 triangles carried get 8192 places,
    // 100 get the usual 4096.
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
                // The copied pointers still lead to the old chunk's vertices.
                to.triangles[i].v[k] = &to.vertices[i][k];
            }
        }
    }
    // Earlier primitives stay in the old chunk, where their readers find them.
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
