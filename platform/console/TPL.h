#pragma once
// Texture palette files on Linux. A palette file (big-endian) is read in place: TPLBind checks its
// header into a host record the caller owns, TPLGet parses one image's headers into that record.
// Nothing in the caller's bytes is changed; image data pointers point into them. Every offset,
// count and image size is checked against the file length, so a damaged file gives no texture.
//
// File layout: magic 0x0020AF30, image count, offset of the image table; the table holds an
// image-header offset and a palette-header offset (0 for none) per image. An image header: height
// and width (16-bit), GX texture format, data offset, wrap S and T, minification and magnification
// filters (32-bit each), level-of-detail bias (float), edge LOD, min LOD, max LOD and unpacked
// (8-bit each). A palette header: entry count (16-bit), unpacked (8-bit), a pad byte, format and
// data offset (32-bit).
#include "console/GX.h"

constexpr u32 kTPLMagic = 0x0020AF30;

struct TPLHeader
{
    u16 height;
    u16 width;
    u32 format;
    void const* data;
    u32 wrapS;
    u32 wrapT;
    u32 minFilter;
    u32 magFilter;
    f32 LODBias;
    u8 edgeLODEnable;
    u8 minLOD;
    u8 maxLOD;
    u8 unpacked;
};

struct TPLClutHeader
{
    u16 numEntries;
    u8 unpacked;
    u32 format;
    void const* data;
};

struct TPLDescriptor
{
    TPLHeader* textureHeader;
    TPLClutHeader* CLUTHeader; // null when the image has no palette
};

// The host record of one bound file.
struct TPLPalette
{
    u8 const* file;
    u32 size;
    u32 numDescriptors;
    u32 imageTable;
    TPLHeader header;
    TPLClutHeader clut;
    TPLDescriptor descriptor;
};

// False (the record then holds no images) when the bytes are not a palette file that fits in size.
BOOL TPLBind(TPLPalette* palette, void const* file, u32 size);
// Image id's headers, or null when id is out of range or the image does not fit in the file. The
// result lives in the record until the next TPLGet.
TPLDescriptor* TPLGet(TPLPalette* palette, u32 id);
