#pragma once
// One part of decoding a vertex, worked out once a draw: an attribute, or a run of attributes sent
// directly whose bytes are already in the vertex's own form and follow one another there as in the
// stream (float positions, normals and texture coordinates, RGBA8 colours), copied at once.
#include "console/GXEnum.h"
#include "console/Types.h"

#include <cstddef>

struct GXVertexStep
{
    enum Kind : u8
    {
        copy4, // copies of 4, 8, 12 and 16 bytes, in this order
        copy8,
        copy12,
        copy16,
        convert, // fixed-point components converted to floats
        color,   // a colour of a form other than RGBA8
        matrixIndex,
        none, // read past: the texture matrix indices
    };
    Kind kind;
    u8 components;
    u16 to;   // offset in the vertex
    u32 sent; // bytes taken from the stream
    GXCompType type;
    f32 scale;
    // Sent by index: the array, its stride, the bytes readable from its base (SIZE_MAX in the
    // caller's memory) and one element's size.
    GXAttrType indexType;
    u8 const* base;
    u32 stride;
    std::size_t readable;
    u32 element;

    static Kind copyOf(u32 bytes) { return static_cast<Kind>(bytes / 4 - 1); }
    u32 copySize() const { return kind <= copy16 ? 4 * (kind + 1) : 0; }
    bool operator==(GXVertexStep const&) const = default;
};
