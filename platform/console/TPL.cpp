/*
 * Finds textures in a palette file that stays in the caller's memory. TPLBind checks the magic and
 * the whole image table, then TPLGet follows one table entry to its headers, checking each offset
 * before using it. Both work on one record, whose header fields each TPLGet overwrites, and the
 * file bytes must outlive it.
 */
#include "console/TPL.h"

#include "console/ConsoleBigEndian.h"
#include "console/GXTexels.h"

#include <cstring>

namespace
{
constexpr u64 kFileHeaderSize = 12;
constexpr u64 kTableEntrySize = 8;
constexpr u64 kImageHeaderSize = 36;
constexpr u64 kClutHeaderSize = 12;

// Subtracting only after the first test avoids any wrap: with size 100, offset 90 leaves 10 bytes,
// so length 12 fails.
bool fits(TPLPalette const& palette, u64 offset, u64 length)
{
    return offset <= palette.size && length <= palette.size - offset;
}

// Bytes of the image's levels from min LOD to max LOD.
u64 imageBytes(TPLHeader const& header)
{
    u32 const levels = header.maxLOD >= header.minLOD ? header.maxLOD - header.minLOD + 1u : 1u;
    u64 total = 0;
    u32 width = header.width;
    u32 height = header.height;
    // Sixteen levels are enough to halve the largest 16-bit side, 65535, down to 1.
    for (u32 level = 0; level < levels && level < 16; ++level)
    {
        total += gxTexelBytes(header.format, width, height);
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return total;
}

bool readImageHeader(TPLPalette& palette, u64 offset)
{
    if (!fits(palette, offset, kImageHeaderSize))
    {
        return false;
    }
    u8 const* p = palette.file + offset;
    TPLHeader& h = palette.header;
    h.height = ConsoleBigEndian::read16(p);
    h.width = ConsoleBigEndian::read16(p + 2);
    h.format = ConsoleBigEndian::read32(p + 4);
    u32 const dataOffset = ConsoleBigEndian::read32(p + 8);
    h.wrapS = ConsoleBigEndian::read32(p + 12);
    h.wrapT = ConsoleBigEndian::read32(p + 16);
    h.minFilter = ConsoleBigEndian::read32(p + 20);
    h.magFilter = ConsoleBigEndian::read32(p + 24);
    u32 const bias = ConsoleBigEndian::read32(p + 28);
    // Copies the bits, since a cast would convert the integer's value instead.
    std::memcpy(&h.LODBias, &bias, 4);
    h.edgeLODEnable = p[32];
    h.minLOD = p[33];
    h.maxLOD = p[34];
    h.unpacked = p[35];
    u64 const bytes = imageBytes(h);
    // The header fields are already overwritten when this fails, so a descriptor from an earlier
    // TPLGet no longer describes its image.
    if (h.width == 0 || h.height == 0 || bytes == 0 || !fits(palette, dataOffset, bytes))
    {
        return false;
    }
    h.data = palette.file + dataOffset;
    return true;
}

bool readClutHeader(TPLPalette& palette, u64 offset)
{
    if (!fits(palette, offset, kClutHeaderSize))
    {
        return false;
    }
    u8 const* p = palette.file + offset;
    TPLClutHeader& c = palette.clut;
    c.numEntries = ConsoleBigEndian::read16(p);
    c.unpacked = p[2];
    c.format = ConsoleBigEndian::read32(p + 4);
    u32 const dataOffset = ConsoleBigEndian::read32(p + 8);
    // Each palette entry takes two bytes.
    if (!fits(palette, dataOffset, static_cast<u64>(c.numEntries) * 2))
    {
        return false;
    }
    c.data = palette.file + dataOffset;
    return true;
}
} // namespace

BOOL TPLBind(TPLPalette* palette, void const* file, u32 size)
{
    *palette = {};
    u8 const* bytes = static_cast<u8 const*>(file);
    // The record was cleared first, so after a failure its image count is 0 and TPLGet refuses
    // every id. The size test must come before the magic is read.
    if (bytes == nullptr || size < kFileHeaderSize || ConsoleBigEndian::read32(bytes) != kTPLMagic)
    {
        return 0;
    }
    u32 const count = ConsoleBigEndian::read32(bytes + 4);
    u32 const table = ConsoleBigEndian::read32(bytes + 8);
    TPLPalette bound{};
    bound.file = bytes;
    bound.size = size;
    // Multiplied in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
    if (!fits(bound, table, static_cast<u64>(count) * kTableEntrySize))
    {
        return 0;
    }
    bound.numDescriptors = count;
    bound.imageTable = table;
    *palette = bound;
    return 1;
}

TPLDescriptor* TPLGet(TPLPalette* palette, u32 id)
{
    if (palette == nullptr || id >= palette->numDescriptors)
    {
        return nullptr;
    }
    // Needs no check of its own, because TPLBind checked the table for all ids below the count.
    u8 const* entry = palette->file + palette->imageTable + static_cast<u64>(id) * kTableEntrySize;
    u32 const imageOffset = ConsoleBigEndian::read32(entry);
    u32 const clutOffset = ConsoleBigEndian::read32(entry + 4);
    if (!readImageHeader(*palette, imageOffset))
    {
        return nullptr;
    }
    bool const hasClut = clutOffset != 0;
    if (hasClut && !readClutHeader(*palette, clutOffset))
    {
        return nullptr;
    }
    // These pointers lead into the record itself, so a copy of the record would still point at the
    // original's headers.
    palette->descriptor = {&palette->header, hasClut ? &palette->clut : nullptr};
    return &palette->descriptor;
}
