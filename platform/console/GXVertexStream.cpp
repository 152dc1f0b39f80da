// The graphics stand-in's command stream: GXBegin, the vertex data written after it (directly, from
// a display list or through the write-gather pipe), its decoding into host vertices, the draw
// record and the display lists.
//
// Display lists hold a byte form of our own: a primitive is the byte 0x01, the primitive type, the
// vertex format, the vertex count (16-bit, host order) and the vertex bytes as the caller wrote
// them; zero bytes pad the list to a multiple of 32. The vertex bytes are decoded under the vertex
// descriptor current when the list is called, as the hardware does.
#include "console/GXContext.h"
#include "console/GXTexels.h"
#include "console/OS.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace
{
constexpr u8 kListPrimitive = 0x01;
constexpr u32 kListHeaderSize = 5;

u32 componentSize(GXCompType type)
{
    return type == GX_F32 ? 4 : (type == GX_U16 || type == GX_S16) ? 2 : 1;
}

u32 colorSize(GXCompType type)
{
    switch (type)
    {
    case GX_RGB565:
    case GX_RGBA4:
        return 2;
    case GX_RGB8:
    case GX_RGBA6:
        return 3;
    default:
        return 4;
    }
}

u32 componentCount(GXAttr attr, GXCompCnt count)
{
    if (attr == GX_VA_POS)
    {
        return count == GX_POS_XY ? 2 : 3;
    }
    if (attr == GX_VA_NRM || attr == GX_VA_NBT)
    {
        return count == GX_NRM_XYZ ? 3 : 9;
    }
    return count == GX_TEX_S ? 1 : 2;
}

// Size of one attribute's data as held in its array (or sent directly).
u32 elementSize(GXAttr attr, GXVtxAttrFmtState const& fmt)
{
    if (attr <= GX_VA_TEX7MTXIDX)
    {
        return 1;
    }
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
    {
        return colorSize(fmt.type);
    }
    return componentCount(attr, fmt.count) * componentSize(fmt.type);
}

// The normal slot is declared either as GX_VA_NRM or GX_VA_NBT.
GXAttr normalAttr(GXState const& state)
{
    return state.vtxDesc[GX_VA_NBT] != GX_NONE ? GX_VA_NBT : GX_VA_NRM;
}

// Attributes in the order the hardware reads them.
template <typename Visit> void forEachAttr(GXState const& state, Visit visit)
{
    for (u32 attr = GX_VA_PNMTXIDX; attr <= GX_VA_POS; ++attr)
    {
        visit(static_cast<GXAttr>(attr));
    }
    visit(normalAttr(state));
    for (u32 attr = GX_VA_CLR0; attr <= GX_VA_TEX7; ++attr)
    {
        visit(static_cast<GXAttr>(attr));
    }
}

u32 sentSize(GXAttr attr, GXAttrType type, GXVtxAttrFmtState const& fmt)
{
    switch (type)
    {
    case GX_DIRECT:
        return elementSize(attr, fmt);
    case GX_INDEX8:
        return 1;
    case GX_INDEX16:
        return 2;
    default:
        return 0;
    }
}

f32 readComponent(u8 const* p, GXCompType type, u8 frac)
{
    // The fixed-point scale; floats are read as they stand.
    f32 const scale = 1.0f / static_cast<f32>(1u << (frac & 31));
    switch (type)
    {
    case GX_U8:
        return p[0] * scale;
    case GX_S8:
        return static_cast<s8>(p[0]) * scale;
    case GX_U16:
    {
        u16 v;
        std::memcpy(&v, p, 2);
        return v * scale;
    }
    case GX_S16:
    {
        s16 v;
        std::memcpy(&v, p, 2);
        return v * scale;
    }
    default:
    {
        f32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

// Reads n components; floats are copied as they stand.
void readComponents(u8 const* p, GXCompType type, u8 frac, u32 n, f32* out)
{
    if (type == GX_F32)
    {
        std::memcpy(out, p, n * sizeof(f32));
        return;
    }
    for (u32 i = 0; i < n; ++i)
    {
        out[i] = readComponent(p + i * componentSize(type), type, frac);
    }
}

// A channel of the given bits widened to 8 bits.
u8 expand(u32 value, u32 bits)
{
    u32 const highest = (1u << bits) - 1;
    return static_cast<u8>((value * 255 + highest / 2) / highest);
}

GXColor readColor(u8 const* p, GXCompType type)
{
    switch (type)
    {
    case GX_RGB565:
    {
        u16 v;
        std::memcpy(&v, p, 2);
        return {expand(v >> 11, 5), expand((v >> 5) & 63, 6), expand(v & 31, 5), 255};
    }
    case GX_RGBA4:
    {
        u16 v;
        std::memcpy(&v, p, 2);
        return {expand(v >> 12, 4), expand((v >> 8) & 15, 4), expand((v >> 4) & 15, 4), expand(v & 15, 4)};
    }
    case GX_RGB8:
        return {p[0], p[1], p[2], 255};
    case GX_RGBX8:
        return {p[0], p[1], p[2], 255};
    case GX_RGBA6:
    {
        u32 const v = (p[0] << 16) | (p[1] << 8) | p[2];
        return {expand(v >> 18, 6), expand((v >> 12) & 63, 6), expand((v >> 6) & 63, 6), expand(v & 63, 6)};
    }
    default:
        return {p[0], p[1], p[2], p[3]};
    }
}

// Where an attribute's data is: in the stream, or in its array at the index the stream holds.
// Null, after a counted error, when the array is missing or the index runs past it.
u8 const* attrData(GXState const& state, GXAttr attr, GXAttrType type, u32 size, u8 const* sent)
{
    if (type == GX_DIRECT)
    {
        return sent;
    }
    u32 index = sent[0];
    if (type == GX_INDEX16)
    {
        u16 wide;
        std::memcpy(&wide, sent, 2);
        index = wide;
    }
    GXArrayState const& array = state.arrays[attr];
    if (array.base == nullptr)
    {
        gxError("indexed attribute without array");
        return nullptr;
    }
    u8 const* const element =
        static_cast<u8 const*>(array.base) + static_cast<std::size_t>(index) * array.stride;
    if (gxWritableBytes(array.base) != SIZE_MAX &&
        static_cast<std::size_t>(element - static_cast<u8 const*>(array.base)) + size >
            gxWritableBytes(array.base))
    {
        gxError("index beyond its array");
        return nullptr;
    }
    return element;
}

void storeAttr(GXRecordVertex& vertex, GXAttr attr, GXVtxAttrFmtState const& fmt, u8 const* data)
{
    if (attr == GX_VA_PNMTXIDX)
    {
        vertex.pnMtxIdx = data[0];
    }
    else if (attr == GX_VA_POS)
    {
        readComponents(data, fmt.type, fmt.frac, componentCount(attr, fmt.count), vertex.pos);
    }
    else if (attr == GX_VA_NRM || attr == GX_VA_NBT)
    {
        // Normals of 8 and 16 bits carry 6 and 14 fraction bits.
        u8 const frac = fmt.type == GX_S8 || fmt.type == GX_U8 ? 6 : 14;
        readComponents(data, fmt.type, frac, 3, vertex.nrm);
    }
    else if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
    {
        vertex.color[attr - GX_VA_CLR0] = readColor(data, fmt.type);
    }
    else if (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7)
    {
        readComponents(data, fmt.type, fmt.frac, componentCount(attr, fmt.count),
                       vertex.tex[attr - GX_VA_TEX0]);
    }
}

// How an attribute's data reaches the vertex: copied as it stands (two or three floats, or four
// colour bytes) to a place in the vertex, or converted by storeAttr.
enum class Copy : u8
{
    convert,
    floats2,
    floats3,
    bytes4,
};

// An attribute a vertex of the primitive carries, in the order they are sent.
struct SentAttr
{
    GXAttr attr;
    GXAttrType type;
    GXVtxAttrFmtState fmt;
    u32 sent;
    u32 element;
    Copy copy;
    u32 offset; // in the vertex, where copied
};

// Attributes already in the vertex's own form are copied: float positions, normals and texture
// coordinates, and RGBA8 colours.
SentAttr withCopy(SentAttr a)
{
    u32 const floats = a.fmt.type == GX_F32 ? a.element / 4 : 0;
    if (a.attr == GX_VA_POS && floats >= 2)
    {
        a.copy = floats == 2 ? Copy::floats2 : Copy::floats3;
        a.offset = offsetof(GXRecordVertex, pos);
    }
    else if ((a.attr == GX_VA_NRM || a.attr == GX_VA_NBT) && floats >= 3)
    {
        a.copy = Copy::floats3;
        a.offset = offsetof(GXRecordVertex, nrm);
    }
    else if ((a.attr == GX_VA_CLR0 || a.attr == GX_VA_CLR1) && a.fmt.type == GX_RGBA8)
    {
        a.copy = Copy::bytes4;
        a.offset =
            static_cast<u32>(offsetof(GXRecordVertex, color) + (a.attr - GX_VA_CLR0) * sizeof(GXColor));
    }
    else if (a.attr >= GX_VA_TEX0 && a.attr <= GX_VA_TEX7 && floats >= 1)
    {
        a.copy = floats == 1 ? Copy::convert : Copy::floats2;
        a.offset = static_cast<u32>(offsetof(GXRecordVertex, tex) + (a.attr - GX_VA_TEX0) * 2 * sizeof(f32));
    }
    return a;
}

// The attributes the descriptor sends in the format; returns their count.
u32 sentAttrs(GXState const& state, GXVtxFmt fmt, SentAttr (&out)[GX_VA_MAX_ATTR])
{
    u32 count = 0;
    forEachAttr(state,
                [&](GXAttr attr)
                {
                    GXAttrType const type = state.vtxDesc[attr];
                    GXVtxAttrFmtState const& attrFmt = state.vtxFmt[fmt][attr];
                    u32 const sent = sentSize(attr, type, attrFmt);
                    if (sent != 0 && count < GX_VA_MAX_ATTR)
                    {
                        out[count++] = withCopy(
                            {attr, type, attrFmt, sent, elementSize(attr, attrFmt), Copy::convert, 0});
                    }
                });
    return count;
}

// Decodes one vertex; false, after a counted error, when an attribute could not be read or a value
// is not finite. kDirect: every attribute is in the stream, none in an array.
template <bool kDirect>
bool decodeVertex(GXState const& state, SentAttr const* attrs, u32 count, u8 const*& bytes,
                  GXRecordVertex& vertex)
{
    vertex = {};
    vertex.pnMtxIdx = static_cast<u8>(state.currentMtx);
    bool ok = true;
    for (SentAttr const& a : std::span(attrs, count))
    {
        u8 const* data = kDirect ? bytes : attrData(state, a.attr, a.type, a.element, bytes);
        bytes += a.sent;
        if (!kDirect && data == nullptr)
        {
            ok = false;
            continue;
        }
        u8* const to = reinterpret_cast<u8*>(&vertex) + a.offset;
        switch (a.copy)
        {
        case Copy::floats2:
            std::memcpy(to, data, 2 * sizeof(f32));
            break;
        case Copy::floats3:
            std::memcpy(to, data, 3 * sizeof(f32));
            break;
        case Copy::bytes4:
            std::memcpy(to, data, 4);
            break;
        default:
            storeAttr(vertex, a.attr, a.fmt, data);
            break;
        }
    }
    // v - v is 0 for a finite v and NaN for an infinite or NaN one.
    f32 const* const pos = vertex.pos;
    f32 const* const nrm = vertex.nrm;
    f32 const zero = (pos[0] - pos[0]) + (pos[1] - pos[1]) + (pos[2] - pos[2]) + (nrm[0] - nrm[0]) +
                     (nrm[1] - nrm[1]) + (nrm[2] - nrm[2]);
    if (ok && !(zero == 0.0f))
    {
        gxError("non-finite vertex");
        ok = false;
    }
    return ok;
}

[[gnu::noinline]] GXContext freshContext()
{
    GXContext fresh;
    gxResetState(fresh.state);
    fresh.efbColor.assign(kGXEfbWidth * kGXEfbHeight, 0xFF000000u);
    fresh.efbDepth.assign(kGXEfbWidth * kGXEfbHeight, 0xFFFFFFu);
    return fresh;
}

GXContext& theContext()
{
    static GXContext context = freshContext();
    return context;
}

// The vertex calls' one test: while a primitive is begun and its bytes go to it (neither the pipe
// nor a display list takes them), where its next bytes go and how many are left; no room otherwise.
// The cursor stays where the primitive's bytes stopped while the room is closed.
struct FastWrite
{
    u8* next = nullptr;
    std::size_t room = 0;
};
constinit FastWrite gFastWrite;

// Opens or closes the vertex calls' room after the stream's destination or primitive changed.
void updateFastWrite(GXContext const& context)
{
    bool const open = context.begun && context.pipe == nullptr && context.list == nullptr;
    gFastWrite.room = open ? static_cast<std::size_t>(context.vertexBytes.data() +
                                                      context.vertexBytes.size() - gFastWrite.next)
                           : 0;
}

// Appends bytes written by the caller to where the stream goes now.
void streamWrite(void const* data, u32 size)
{
    GXContext& context = gxContext();
    if (context.pipe != nullptr)
    {
        if (static_cast<std::size_t>(context.pipeEnd - context.pipe) < size)
        {
            gxError("write-gather pipe: write past its memory dropped");
            return;
        }
        std::memcpy(context.pipe, data, size);
        context.pipe += size;
        return;
    }
    if (context.list != nullptr)
    {
        if (context.listCapacity - context.listUsed < size)
        {
            context.listOverflow = true;
            return;
        }
        std::memcpy(context.list + context.listUsed, data, size);
        context.listUsed += size;
        return;
    }
    if (!context.begun)
    {
        gxError("vertex data outside GXBegin dropped");
        return;
    }
    u8* const end = context.vertexBytes.data() + context.vertexBytes.size();
    std::size_t const written = std::min<std::size_t>(size, static_cast<std::size_t>(end - gFastWrite.next));
    std::memcpy(gFastWrite.next, data, written);
    gFastWrite.next += written;
    if (gFastWrite.next == end)
    {
        context.begun = false;
        gFastWrite.room = 0;
        gxDrawPrimitive(context.primitive, context.fmt, context.vertexCount, context.vertexBytes.data());
        return;
    }
    updateFastWrite(context);
}

// The values of one call where the room does not take them, one after another. Out of line, so that
// the common case needs no stack frame.
template <typename... T> [[gnu::noinline]] void streamWriteEach(T... values)
{
    (streamWrite(&values, sizeof(T)), ...);
}

// Writes the values of one call in order. The common case inline: values of a primitive being
// drawn that do not complete it, copied in one go.
template <typename... T> [[gnu::always_inline]] inline void write(T... values)
{
    constexpr std::size_t kSize = (sizeof(T) + ...);
    if (gFastWrite.room > kSize)
    {
        u8* out = gFastWrite.next;
        ((std::memcpy(out, &values, sizeof(T)), out += sizeof(T)), ...);
        gFastWrite.next = out;
        gFastWrite.room -= kSize;
        return;
    }
    streamWriteEach(values...);
}
} // namespace

GXContext& gxContext()
{
    return theContext();
}

void gxError(char const* what)
{
    ++gxContext().errors;
    OSReport("GX: %s\n", what);
}

std::size_t gxWritableBytes(void const* p)
{
    void const* const end = OSStandInArenaEnd(p);
    return end == nullptr ? SIZE_MAX
                          : static_cast<std::size_t>(static_cast<u8 const*>(end) - static_cast<u8 const*>(p));
}

u32 gxVertexSize(GXState const& state, GXVtxFmt fmt)
{
    u32 size = 0;
    forEachAttr(state,
                [&](GXAttr attr) { size += sentSize(attr, state.vtxDesc[attr], state.vtxFmt[fmt][attr]); });
    return size;
}

void gxDrawPrimitive(GXPrimitive primitive, GXVtxFmt fmt, u16 count, u8 const* bytes)
{
    GXContext& context = gxContext();
    context.vertices.resize(count);
    SentAttr attrs[GX_VA_MAX_ATTR];
    u32 const attrCount = sentAttrs(context.state, fmt, attrs);
    bool const direct =
        std::all_of(attrs, attrs + attrCount, [](SentAttr const& a) { return a.type == GX_DIRECT; });
    bool ok = true;
    auto decodeAll = [&]<bool kDirect>()
    {
        for (GXRecordVertex& vertex : context.vertices)
        {
            ok = decodeVertex<kDirect>(context.state, attrs, attrCount, bytes, vertex) && ok;
        }
    };
    direct ? decodeAll.template operator()<true>() : decodeAll.template operator()<false>();
    if (!ok)
    {
        return; // a primitive with a bad vertex is skipped whole
    }
    if (context.recording)
    {
        GXRecordEntry& entry = context.record.emplace_back();
        entry.kind = GXRecordEntry::kPrimitive;
        entry.primitive = primitive;
        entry.fmt = fmt;
        std::memcpy(entry.vtxDesc, context.state.vtxDesc, sizeof(entry.vtxDesc));
        std::memcpy(entry.attrFmt, context.state.vtxFmt[fmt], sizeof(entry.attrFmt));
        entry.vertices = context.vertices;
        entry.pipeline = context.state.pipeline;
    }
    context.rasteriser.draw(context, primitive, context.vertices.data(), count);
}

void GXBegin(GXPrimitive primitive, GXVtxFmt fmt, u16 vertexCount)
{
    GXContext& context = gxContext();
    if (fmt >= GX_MAX_VTXFMT)
    {
        gxError("GXBegin: vertex format out of range");
        fmt = GX_VTXFMT0;
    }
    if (context.begun)
    {
        gxError("GXBegin: previous primitive incomplete, dropped");
        context.begun = false;
        gFastWrite.room = 0;
    }
    if (context.list != nullptr && context.pipe == nullptr)
    {
        u8 header[kListHeaderSize] = {kListPrimitive, primitive, static_cast<u8>(fmt), 0, 0};
        std::memcpy(header + 3, &vertexCount, 2);
        streamWrite(header, kListHeaderSize);
        return;
    }
    context.primitive = primitive;
    context.fmt = fmt;
    context.vertexCount = vertexCount;
    context.vertexSize = gxVertexSize(context.state, fmt);
    context.vertexBytes.resize(static_cast<std::size_t>(vertexCount) * context.vertexSize);
    gFastWrite.next = context.vertexBytes.data();
    if (vertexCount == 0 || context.vertexSize == 0)
    {
        gxDrawPrimitive(primitive, fmt, vertexCount, nullptr);
        return;
    }
    context.begun = true;
    updateFastWrite(context);
}

void GXEnd()
{
    GXContext& context = gxContext();
    if (context.begun)
    {
        gxError("GXEnd: fewer vertices written than GXBegin announced");
        context.begun = false;
        gFastWrite.room = 0;
    }
}

void GXPosition3f32(f32 x, f32 y, f32 z)
{
    write(x, y, z);
}

void GXPosition2f32(f32 x, f32 y)
{
    write(x, y);
}

void GXPosition3s16(s16 x, s16 y, s16 z)
{
    write(x, y, z);
}

void GXPosition1x16(u16 index)
{
    write(index);
}

void GXPosition1x8(u8 index)
{
    write(index);
}

void GXNormal3f32(f32 x, f32 y, f32 z)
{
    GXPosition3f32(x, y, z);
}

void GXNormal1x16(u16 index)
{
    write(index);
}

void GXColor4u8(u8 r, u8 g, u8 b, u8 a)
{
    u8 const bytes[4] = {r, g, b, a};
    u32 rgba;
    std::memcpy(&rgba, bytes, 4);
    write(rgba);
}

void GXColor1u32(u32 rgba)
{
    GXColor4u8(static_cast<u8>(rgba >> 24), static_cast<u8>(rgba >> 16), static_cast<u8>(rgba >> 8),
               static_cast<u8>(rgba));
}

void GXColor1x16(u16 index)
{
    write(index);
}

void GXTexCoord2f32(f32 s, f32 t)
{
    GXPosition2f32(s, t);
}

void GXTexCoord2s16(s16 s, s16 t)
{
    write(s, t);
}

void GXTexCoord1x16(u16 index)
{
    write(index);
}

void GXMatrixIndex1x8(u8 index)
{
    write(index);
}

template <typename T> void GXWGPipe::Port<T>::operator=(T value) const
{
    write(value);
}

template struct GXWGPipe::Port<u8>;
template struct GXWGPipe::Port<s8>;
template struct GXWGPipe::Port<u16>;
template struct GXWGPipe::Port<s16>;
template struct GXWGPipe::Port<u32>;
template struct GXWGPipe::Port<f32>;

GXWGPipe const GXWGFifo{};

GXWGPipe const* GXRedirectWriteGatherPipe(void* dest)
{
    GXContext& context = gxContext();
    if (dest == nullptr)
    {
        gxError("GXRedirectWriteGatherPipe: null destination");
        return &GXWGFifo;
    }
    std::size_t const room = gxWritableBytes(dest);
    context.pipe = static_cast<u8*>(dest);
    context.pipeEnd = room == SIZE_MAX ? reinterpret_cast<u8*>(UINTPTR_MAX) : context.pipe + room;
    updateFastWrite(context);
    return &GXWGFifo;
}

void GXRestoreWriteGatherPipe()
{
    GXContext& context = gxContext();
    context.pipe = nullptr;
    context.pipeEnd = nullptr;
    updateFastWrite(context);
}

// ---- display lists ----

void GXBeginDisplayList(void* list, u32 size)
{
    GXContext& context = gxContext();
    if (list == nullptr)
    {
        gxError("GXBeginDisplayList: null buffer");
        size = 0;
    }
    context.list = static_cast<u8*>(list);
    context.listCapacity = size;
    context.listUsed = 0;
    context.listOverflow = list == nullptr;
    updateFastWrite(context);
}

u32 GXEndDisplayList()
{
    GXContext& context = gxContext();
    u32 used = context.listUsed;
    while (!context.listOverflow && used % 32 != 0)
    {
        if (used >= context.listCapacity)
        {
            context.listOverflow = true;
            break;
        }
        context.list[used++] = 0;
    }
    bool const overflow = context.listOverflow;
    context.list = nullptr;
    context.listCapacity = context.listUsed = 0;
    context.listOverflow = false;
    updateFastWrite(context);
    return overflow ? 0 : used;
}

void GXCallDisplayList(void const* list, u32 size)
{
    GXContext& context = gxContext();
    if (list == nullptr)
    {
        gxError("GXCallDisplayList: null list");
        return;
    }
    if (context.recording)
    {
        GXRecordEntry& entry = context.record.emplace_back();
        entry.kind = GXRecordEntry::kDisplayListCall;
        entry.list = list;
        entry.listSize = size;
    }
    u8 const* const bytes = static_cast<u8 const*>(list);
    u32 at = 0;
    while (at < size)
    {
        if (bytes[at] == 0)
        {
            ++at;
            continue;
        }
        if (bytes[at] != kListPrimitive || size - at < kListHeaderSize)
        {
            gxError("GXCallDisplayList: unknown command, rest of list skipped");
            return;
        }
        u16 count;
        std::memcpy(&count, bytes + at + 3, 2);
        GXVtxFmt const fmt = static_cast<GXVtxFmt>(bytes[at + 2] % GX_MAX_VTXFMT);
        u64 const length = static_cast<u64>(count) * gxVertexSize(context.state, fmt);
        if (length > size - at - kListHeaderSize)
        {
            gxError("GXCallDisplayList: primitive runs past the list, skipped");
            return;
        }
        gxDrawPrimitive(static_cast<GXPrimitive>(bytes[at + 1]), fmt, count, bytes + at + kListHeaderSize);
        at += kListHeaderSize + static_cast<u32>(length);
    }
}

void GXDrawSphere(u8 numMajor, u8 numMinor)
{
    // A unit sphere of latitude bands, each a triangle strip, with position and normal sent directly
    // in format 7 (the layout is restored afterwards).
    GXContext& context = gxContext();
    GXAttrType savedDesc[GX_VA_MAX_ATTR];
    std::memcpy(savedDesc, context.state.vtxDesc, sizeof(savedDesc));
    GXVtxAttrFmtState const savedPos = context.state.vtxFmt[GX_VTXFMT7][GX_VA_POS];
    GXVtxAttrFmtState const savedNrm = context.state.vtxFmt[GX_VTXFMT7][GX_VA_NRM];
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT7, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    u32 const bands = numMajor < 2 ? 2 : numMajor;
    u32 const slices = numMinor < 3 ? 3 : numMinor;
    constexpr f32 kPi = 3.14159265f;
    for (u32 band = 0; band < bands; ++band)
    {
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT7, static_cast<u16>((slices + 1) * 2));
        for (u32 slice = 0; slice <= slices; ++slice)
        {
            f32 const longitude = 2.0f * kPi * static_cast<f32>(slice % slices) / static_cast<f32>(slices);
            for (u32 edge = 0; edge < 2; ++edge)
            {
                f32 const latitude = kPi * static_cast<f32>(band + edge) / static_cast<f32>(bands) - kPi / 2;
                f32 const x = std::cos(latitude) * std::cos(longitude);
                f32 const y = std::cos(latitude) * std::sin(longitude);
                f32 const z = std::sin(latitude);
                GXPosition3f32(x, y, z);
                GXNormal3f32(x, y, z);
            }
        }
        GXEnd();
    }
    std::memcpy(context.state.vtxDesc, savedDesc, sizeof(savedDesc));
    context.state.vtxFmt[GX_VTXFMT7][GX_VA_POS] = savedPos;
    context.state.vtxFmt[GX_VTXFMT7][GX_VA_NRM] = savedNrm;
}

// ---- stand-in controls ----

GXState const& GXStandInGetState()
{
    return gxContext().state;
}

void GXStandInSetRecording(bool on)
{
    gxContext().recording = on;
    gxContext().record.clear();
}

std::vector<GXRecordEntry> const& GXStandInGetRecord()
{
    return gxContext().record;
}

u32 GXStandInErrorCount()
{
    return gxContext().errors;
}

GXColor GXStandInReadPixel(u32 x, u32 y)
{
    if (x >= kGXEfbWidth || y >= kGXEfbHeight)
    {
        return {0, 0, 0, 0};
    }
    u32 const c = gxContext().efbColor[y * kGXEfbWidth + x];
    return {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16), static_cast<u8>(c >> 24)};
}

u32 GXStandInReadDepth(u32 x, u32 y)
{
    return x < kGXEfbWidth && y < kGXEfbHeight ? gxContext().efbDepth[y * kGXEfbWidth + x] : 0;
}

u32 GXStandInStateCallCount()
{
    return gxContext().stateCalls;
}

void GXStandInReset()
{
    GXContext& context = gxContext();
    gxResetState(context.state);
    context.record.clear();
    context.errors = 0;
    context.stateCalls = 0;
    context.begun = false;
    context.list = nullptr;
    context.listOverflow = false;
    context.pipe = context.pipeEnd = nullptr;
    gFastWrite.room = 0;
    std::fill(context.efbColor.begin(), context.efbColor.end(), 0xFF000000u);
    std::fill(context.efbDepth.begin(), context.efbDepth.end(), 0xFFFFFFu);
    context.textures.invalidateAll();
}
