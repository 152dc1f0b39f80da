/*
 * Keeps decoded vertices under the address of the bytes they came from. find() picks the entry
 * with the same decoding, then compares its copies of the vertex and array bytes with memory;
 * after a null, keep() takes newly decoded vertices and renews those copies. Both stamp the entry
 * with the frame counter, by which endFrame() drops old entries.
 */
#include "console/GXVertexCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace
{
// The index of vertex v's attribute read by the step, at offset in the vertex's bytes.
u32 indexAt(u8 const* bytes, u32 vertexSize, u32 v, u32 offset, GXAttrType type)
{
    u8 const* const p = bytes + static_cast<std::size_t>(v) * vertexSize + offset;
    if (type == GX_INDEX8)
    {
        return p[0];
    }
    u16 wide;
    std::memcpy(&wide, p, 2);
    return wide;
}
} // namespace

// The steps compare in full, array base and stride included, so a draw with another array bound
// gets an entry of its own.
bool GXVertexCache::Entry::decodes(Source const& source) const
{
    return count == source.count && vertexSize == source.vertexSize && mtx == source.mtx &&
           std::equal(steps, steps + stepCount, source.steps.begin(), source.steps.end());
}

bool GXVertexCache::Entry::unchanged(Source const& source) const
{
    // The vertex bytes go first: with the same indices, the regions noted by keep() are still
    // those a decode would read.
    if (std::memcmp(sent.data(), source.bytes, sent.size()) != 0)
    {
        return false;
    }
    u8 const* copy = arrayBytes.data();
    for (Region const& region : regions)
    {
        if (std::memcmp(copy, region.begin, region.size) != 0)
        {
            return false;
        }
        copy += region.size;
    }
    return true;
}

GXRecordVertex const* GXVertexCache::find(Source const& source)
{
    Entry* const entry = entryFor(source);
    if (entry == nullptr || !entry->unchanged(source))
    {
        return nullptr;
    }
    entry->lastFrame = mFrame;
    return entry->vertices.data();
}

void GXVertexCache::keep(Source const& source, GXRecordVertex const* vertices)
{
    // A changed source overwrites its entry, so each decoding of an address has one at most.
    Entry* entry = entryFor(source);
    if (entry == nullptr)
    {
        entry = &mEntries.emplace(source.bytes, Entry{})->second;
        entry->count = source.count;
        entry->vertexSize = source.vertexSize;
        entry->mtx = source.mtx;
        entry->stepCount = static_cast<u32>(source.steps.size());
        std::copy(source.steps.begin(), source.steps.end(), entry->steps);
    }
    entry->lastFrame = mFrame;
    entry->sent.assign(source.bytes, source.bytes + static_cast<std::size_t>(source.count) * source.vertexSize);
    entry->vertices.assign(vertices, vertices + source.count);
    readRegions(source, *entry);
}

void GXVertexCache::endFrame()
{
    ++mFrame;
    // An entry last drawn in frame 5 stays when the counter reaches 7 and goes at 8. Adding on the
    // left avoids a wrap below zero in the first frames.
    std::erase_if(mEntries, [this](auto const& kept) { return kept.second.lastFrame + 2 < mFrame; });
}

GXVertexCache::Entry* GXVertexCache::entryFor(Source const& source)
{
    auto [at, end] = mEntries.equal_range(source.bytes);
    for (; at != end; ++at)
    {
        if (at->second.decodes(source))
        {
            return &at->second;
        }
    }
    return nullptr;
}

// The elements each step sent by index read, from the lowest index to the highest, joined where
// arrays overlap (an interleaved buffer's position, normal and texture coordinates), then copied.
void GXVertexCache::readRegions(Source const& source, Entry& entry)
{
    entry.regions.clear();
    u32 offset = 0;
    for (GXVertexStep const& step : source.steps)
    {
        if (step.indexType == GX_INDEX8 || step.indexType == GX_INDEX16)
        {
            u32 low = UINT32_MAX;
            u32 high = 0;
            for (u32 v = 0; v < source.count; ++v)
            {
                u32 const index = indexAt(source.bytes, source.vertexSize, v, offset, step.indexType);
                low = std::min(low, index);
                high = std::max(high, index);
            }
            // Indices 3 to 10 with stride 32 and element 12 give bytes 96 up to 332, ending with
            // the last element, not its stride. Elements between that no vertex uses are covered
            // too, so a change there only costs a decode.
            std::size_t const first = static_cast<std::size_t>(low) * step.stride;
            std::size_t const last = static_cast<std::size_t>(high) * step.stride + step.element;
            entry.regions.push_back({step.base + first, last - first});
        }
        offset += step.sent;
    }
    // Sorted by address, a region can only join the one kept just before it.
    std::sort(entry.regions.begin(), entry.regions.end(),
              [](Region const& a, Region const& b) { return std::less<>{}(a.begin, b.begin); });
    std::size_t joined = 0;
    for (Region const& region : entry.regions)
    {
        Region& last = entry.regions[joined > 0 ? joined - 1 : 0];
        if (joined > 0 && !std::less<>{}(last.begin + last.size, region.begin))
        {
            // A region may end inside the one before, hence the larger size. Bytes 96 to 332 and
            // 108 to 344 become 96 to 344.
            last.size = std::max(last.size, static_cast<std::size_t>(region.begin + region.size - last.begin));
            continue;
        }
        entry.regions[joined++] = region;
    }
    entry.regions.resize(joined);
    entry.arrayBytes.clear();
    for (Region const& region : entry.regions)
    {
        // unchanged() walks these bytes in this same order.
        entry.arrayBytes.insert(entry.arrayBytes.end(), region.begin, region.begin + region.size);
    }
}
