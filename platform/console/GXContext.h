#pragma once
// The graphics stand-in's one context, shared by its source files: the state mirror, the draw
// record, the command stream and the embedded frame buffer.
#include "console/GXHeldDraws.h"
#include "console/GXHostAllocator.h"
#include "console/GXRasteriser.h"
#include "console/GXState.h"
#include "console/GXTextureCache.h"

#include <cstddef>
#include <vector>

// Embedded frame buffer size: the widest and tallest picture the hardware draws.
constexpr u32 kGXEfbWidth = 640;
constexpr u32 kGXEfbHeight = 528;

struct GXContext
{
    GXState state;
    // Counts the times the state was handed out for writing, so that the drawing record keeps a
    // state once and compares it again only after it may have changed.
    u64 stateRevision = 0;
    bool recording = false;
    std::vector<GXRecordEntry> record;
    u32 errors = 0;
    u32 stateCalls = 0;

    // The primitive begun and not yet complete, with its vertex bytes as written.
    bool begun = false;
    GXPrimitive primitive = GX_POINTS;
    GXVtxFmt fmt = GX_VTXFMT0;
    u16 vertexCount = 0;
    u32 vertexSize = 0;
    GXHostVector<u8> vertexBytes; // sized for the whole primitive when it begins; the stream keeps its cursor
    GXHostVector<GXRecordVertex> vertices;

    // Display list being written.
    u8* list = nullptr;
    u32 listCapacity = 0;
    u32 listUsed = 0;
    bool listOverflow = false;

    // Write-gather pipe redirected to memory: next byte and end of the writable range.
    u8* pipe = nullptr;
    u8* pipeEnd = nullptr;

    // Embedded frame buffer: colour as 0xAABBGGRR words, depth as 24-bit values.
    GXHostVector<u32> efbColor;
    GXHostVector<u32> efbDepth;

    // Scratch of the texture copies, kept between copies.
    GXHostVector<u32> copyColors;
    GXHostVector<u32> copyDepths;

    GXTextureCache textures;
    GXRasteriser rasteriser;

    // Recording only (with drawing workers): draws wait in held until their pixels may be read.
    bool recordOnly = false;
    GXHeldDraws held;
    bool displayCopyUndrawn = false; // the last display copy was made without the draws before it
};

// Hands the held draws to the drawing queue.
void gxReleaseHeldDraws();

GXContext& gxContext();
// Counts a caller error and reports it.
void gxError(char const* what);
// Writes the current state's defaults (as after GXInit) into the context.
void gxResetState(GXState& state);
// Bytes of one vertex in the format under the current vertex descriptor.
u32 gxVertexSize(GXState const& state, GXVtxFmt fmt);
// Decodes, records and draws one primitive of count vertices from their bytes.
void gxDrawPrimitive(GXPrimitive primitive, GXVtxFmt fmt, u16 count, u8 const* bytes);
// Bytes writable from p when it lies in a console arena, else SIZE_MAX (the caller's memory).
std::size_t gxWritableBytes(void const* p);
