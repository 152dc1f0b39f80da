#pragma once
// Vertices decoded from display lists whose attributes come from arrays, kept from one draw to the
// next: a mesh drawn in several passes of a frame (the shadow map, both halves of an anti-aliased
// frame), or frame after frame, is decoded once while its list bytes, its decoding and the array
// elements it reads stay the same. A draw is checked against copies of the bytes it read, which
// costs a fraction of decoding them again; arrays written since (skinned vertices) make it decode
// afresh. Entries no draw used since the frame before last are dropped.
#include "console/GXHostAllocator.h"
#include "console/GXState.h"
#include "console/GXVertexStep.h"

#include <cstddef>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>

class GXVertexCache
{
public:
    // What a draw decodes its vertices from: count vertices of the bytes, each read by the steps,
    // under the matrix index.
    struct Source
    {
        u8 const* bytes;
        u32 count;
        u32 vertexSize;
        u8 mtx;
        std::span<GXVertexStep const> steps;
    };

    // The vertices a kept draw of the same source decoded, while every byte it read is unchanged;
    // null otherwise.
    GXRecordVertex const* find(Source const& source);
    // Keeps the vertices decoded without error from the source, with copies of what they were read from.
    void keep(Source const& source, GXRecordVertex const* vertices);
    // Counts a frame shown; drops what was not drawn in it or the frame before.
    void endFrame();
    std::size_t size() const { return mEntries.size(); }

private:
    // Bytes of the arrays a draw read, elements of several arrays over the same memory joined.
    struct Region
    {
        u8 const* begin;
        std::size_t size;
    };
    struct Entry
    {
        u32 count = 0;
        u32 vertexSize = 0;
        u8 mtx = 0;
        u32 stepCount = 0;
        GXVertexStep steps[GX_VA_MAX_ATTR];
        u64 lastFrame = 0;
        GXHostVector<u8> sent; // the list's bytes of the vertices
        GXHostVector<Region> regions;
        GXHostVector<u8> arrayBytes; // the regions' bytes one after another
        GXHostVector<GXRecordVertex> vertices;

        bool decodes(Source const& source) const;
        bool unchanged(Source const& source) const;
    };

    Entry* entryFor(Source const& source);
    void readRegions(Source const& source, Entry& entry);

    using Entries = std::unordered_multimap<u8 const*, Entry, std::hash<u8 const*>, std::equal_to<>,
                                            GXHostAllocator<std::pair<u8 const* const, Entry>>>;
    Entries mEntries; // by where the list's bytes are
    u64 mFrame = 0;
};
