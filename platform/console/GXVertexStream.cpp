// The graphics stand-in's command stream: GXBegin, the vertex data written after it (directly, from
// a display list or through the write-gather pipe), its decoding into host vertices, the draw
// record and the display lists.
//
// Display lists hold a byte form of our own: a primitive is the byte 0x01, the primitive type, the
// vertex format, the vertex count (16-bit, host order) and the vertex bytes as the caller wrote
// them; zero bytes pad the list to a multiple of 32. The vertex bytes are decoded under the vertex
// descriptor current when the list is called, as the hardware does.
#include "console/GXContext.h"
#include "console/GXDrawQueue.h"
#include "console/GXStandInDrawing.h"
#include "console/GXTexels.h"
#include "console/OS.h"
#include "console/StandInSetting.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <thread>

namespace
{
using F4 = f32 __attribute__((vector_size(16)));
using I4 = s32 __attribute__((vector_size(16)));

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

// A fixed-point component scaled by 1 / 2^fraction bits, or a float as it stands.
f32 readComponent(u8 const* p, GXCompType type, f32 scale)
{
    switch (type)
    {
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
    case GX_F32:
    {
        f32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default:
        return p[0] * scale; // GX_U8, and a type of no component read as its one byte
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

// One part of decoding a vertex, worked out once a draw: an attribute, or a run of attributes sent
// directly whose bytes are already in the vertex's own form and follow one another there as in the
// stream (float positions, normals and texture coordinates, RGBA8 colours), copied at once.
struct Step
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
};

// How an attribute in the format reaches the vertex, but for where it comes from.
Step stepFor(GXAttr attr, GXVtxAttrFmtState const& fmt)
{
    Step s{};
    s.type = fmt.type;
    s.kind = Step::none;
    u32 const floats = fmt.type == GX_F32 ? elementSize(attr, fmt) / 4 : 0;
    if (attr == GX_VA_PNMTXIDX)
    {
        s.kind = Step::matrixIndex;
    }
    else if (attr == GX_VA_POS || attr == GX_VA_NRM || attr == GX_VA_NBT ||
             (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7))
    {
        bool const normal = attr == GX_VA_NRM || attr == GX_VA_NBT;
        // Normals of 8 and 16 bits carry 6 and 14 fraction bits; of a normal, binormal and tangent
        // the normal is kept.
        u8 const frac = !normal ? fmt.frac : fmt.type == GX_S8 || fmt.type == GX_U8 ? 6 : 14;
        s.components = static_cast<u8>(normal ? 3 : componentCount(attr, fmt.count));
        s.scale = 1.0f / static_cast<f32>(1u << (frac & 31));
        s.kind = floats != 0 ? Step::copyOf(4 * s.components) : Step::convert;
        s.to = static_cast<u16>(attr == GX_VA_POS ? offsetof(GXRecordVertex, pos)
                                : normal
                                    ? offsetof(GXRecordVertex, nrm)
                                    : offsetof(GXRecordVertex, tex) + (attr - GX_VA_TEX0) * 2 * sizeof(f32));
    }
    else if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
    {
        s.kind = fmt.type == GX_RGBA8 ? Step::copy4 : Step::color;
        s.to = static_cast<u16>(offsetof(GXRecordVertex, color) + (attr - GX_VA_CLR0) * sizeof(GXColor));
    }
    return s;
}

// Adds a step, joining a copy sent directly to the copy before it where both their bytes and their
// places in the vertex follow on, up to 16 bytes a copy.
void addStep(Step s, Step* steps, u32& count)
{
    Step* const last = count > 0 ? &steps[count - 1] : nullptr;
    u32 size = s.copySize();
    if (last != nullptr && size != 0 && s.indexType == GX_DIRECT && last->indexType == GX_DIRECT &&
        last->copySize() != 0 && last->sent == last->copySize() && last->to + last->sent == s.to)
    {
        u32 const moved = std::min(16 - last->sent, size);
        last->kind = Step::copyOf(last->sent + moved);
        last->sent += moved;
        size -= moved;
        s.sent -= moved;
        s.to = static_cast<u16>(s.to + moved);
        if (size == 0)
        {
            last->sent += s.sent; // a normal's binormal and tangent are read past
            return;
        }
        s.kind = Step::copyOf(size);
    }
    steps[count++] = s;
}

// The steps decoding a vertex of the format under the descriptor; returns their count. direct:
// whether every attribute is in the stream, none in an array.
u32 decodeSteps(GXState const& state, GXVtxFmt fmt, Step (&steps)[GX_VA_MAX_ATTR], bool& direct)
{
    u32 count = 0;
    direct = true;
    bool unknownType = false;
    forEachAttr(state,
                [&](GXAttr attr)
                {
                    GXAttrType const type = state.vtxDesc[attr];
                    GXVtxAttrFmtState const& attrFmt = state.vtxFmt[fmt][attr];
                    u32 const sent = sentSize(attr, type, attrFmt);
                    if (sent == 0)
                    {
                        return;
                    }
                    Step s = stepFor(attr, attrFmt);
                    unknownType = unknownType || (s.kind == Step::convert && s.type > GX_F32);
                    s.sent = sent;
                    s.indexType = type;
                    if (type != GX_DIRECT)
                    {
                        GXArrayState const& array = state.arrays[attr];
                        s.base = static_cast<u8 const*>(array.base);
                        s.stride = array.stride;
                        s.readable = s.base != nullptr ? gxWritableBytes(s.base) : 0;
                        s.element = elementSize(attr, attrFmt);
                        direct = false;
                    }
                    addStep(s, steps, count);
                });
    if (unknownType)
    {
        gxError("vertex format: unknown component type read as u8");
    }
    return count;
}

// Where an attribute sent by index is in its array. Null, after a counted error, when the array is
// missing or the index runs past it.
u8 const* element(Step const& s, u8 const* sent)
{
    u32 index = sent[0];
    if (s.indexType == GX_INDEX16)
    {
        u16 wide;
        std::memcpy(&wide, sent, 2);
        index = wide;
    }
    if (s.base == nullptr)
    {
        gxError("indexed attribute without array");
        return nullptr;
    }
    std::size_t const offset = static_cast<std::size_t>(index) * s.stride;
    if (offset + s.element > s.readable)
    {
        gxError("index beyond its array");
        return nullptr;
    }
    return s.base + offset;
}

// Whether the position and normal are finite: v - v is 0 for a finite v and NaN for an infinite or
// NaN one; the six floats from the position on are taken as two overlapping fours.
bool finite(GXRecordVertex const& vertex)
{
    u8 const* const at = reinterpret_cast<u8 const*>(&vertex);
    F4 a;
    F4 b;
    std::memcpy(&a, at + offsetof(GXRecordVertex, pos), sizeof a);
    std::memcpy(&b, at + offsetof(GXRecordVertex, nrm) - sizeof(f32), sizeof b);
    I4 const notZero = (a - a) + (b - b) != F4{};
    u64 halves[2];
    std::memcpy(halves, &notZero, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// Decodes one vertex; false, after a counted error, when an attribute could not be read or a value
// is not finite. kDirect: every attribute is in the stream, none in an array.
template <bool kDirect>
bool decodeVertex(Step const* steps, u32 count, u8 mtx, u8 const*& bytes, GXRecordVertex& vertex)
{
    // Cleared from a constant, which compiles to a few wide stores.
    static constexpr GXRecordVertex kBlank{};
    std::memcpy(&vertex, &kBlank, sizeof vertex);
    vertex.pnMtxIdx = mtx;
    u8* const out = reinterpret_cast<u8*>(&vertex);
    bool ok = true;
    for (Step const& s : std::span(steps, count))
    {
        u8 const* const data = kDirect || s.indexType == GX_DIRECT ? bytes : element(s, bytes);
        bytes += s.sent;
        if (!kDirect && data == nullptr)
        {
            ok = false;
            continue;
        }
        switch (s.kind)
        {
        case Step::copy4:
            std::memcpy(out + s.to, data, 4);
            break;
        case Step::copy8:
            std::memcpy(out + s.to, data, 8);
            break;
        case Step::copy12:
            std::memcpy(out + s.to, data, 12);
            break;
        case Step::copy16:
            std::memcpy(out + s.to, data, 16);
            break;
        case Step::convert:
        {
            f32 values[3];
            for (u32 i = 0; i < s.components; ++i)
            {
                values[i] = readComponent(data + i * componentSize(s.type), s.type, s.scale);
            }
            std::memcpy(out + s.to, values, s.components * sizeof(f32));
            break;
        }
        case Step::color:
        {
            GXColor const c = readColor(data, s.type);
            std::memcpy(out + s.to, &c, sizeof c);
            break;
        }
        case Step::matrixIndex:
            vertex.pnMtxIdx = data[0];
            break;
        default:
            break;
        }
    }
    if (ok && !finite(vertex))
    {
        gxError("non-finite vertex");
        ok = false;
    }
    return ok;
}

// Whether every attribute is copied from an array as it stands there: such vertices are gathered
// attribute by attribute, each with its copy size known to the loop.
bool gatherable(Step const* steps, u32 count)
{
    return std::all_of(steps, steps + count,
                       [](Step const& s) { return s.indexType != GX_DIRECT && s.copySize() != 0; });
}

// Copies one attribute of every vertex from its array; false, reporting nothing, when the array is
// missing or an index runs past it, for the vertices to be decoded one by one with their reports.
template <u32 kBytes, GXAttrType kIndex>
bool gather(Step const& s, u8 const* sent, u32 sentStride, std::span<GXRecordVertex> vertices)
{
    if (s.base == nullptr)
    {
        return false;
    }
    for (GXRecordVertex& vertex : vertices)
    {
        u32 index = sent[0];
        if constexpr (kIndex == GX_INDEX16)
        {
            u16 wide;
            std::memcpy(&wide, sent, 2);
            index = wide;
        }
        sent += sentStride;
        std::size_t const offset = static_cast<std::size_t>(index) * s.stride;
        if (offset + s.element > s.readable)
        {
            return false;
        }
        std::memcpy(reinterpret_cast<u8*>(&vertex) + s.to, s.base + offset, kBytes);
    }
    return true;
}

template <GXAttrType kIndex>
bool gatherStep(Step const& s, u8 const* sent, u32 sentStride, std::span<GXRecordVertex> vertices)
{
    switch (s.kind)
    {
    case Step::copy4:
        return gather<4, kIndex>(s, sent, sentStride, vertices);
    case Step::copy8:
        return gather<8, kIndex>(s, sent, sentStride, vertices);
    case Step::copy12:
        return gather<12, kIndex>(s, sent, sentStride, vertices);
    default:
        return gather<16, kIndex>(s, sent, sentStride, vertices);
    }
}

// Decodes vertices whose attributes are all copied from arrays, as decodeVertex would; false, with
// nothing reported, when an attribute cannot be read or a value is not finite.
bool gatherAll(Step const* steps, u32 count, u8 mtx, u8 const* bytes, std::span<GXRecordVertex> vertices)
{
    GXRecordVertex blank{};
    blank.pnMtxIdx = mtx;
    std::fill(vertices.begin(), vertices.end(), blank);
    u32 sentStride = 0;
    for (Step const& s : std::span(steps, count))
    {
        sentStride += s.sent;
    }
    for (Step const& s : std::span(steps, count))
    {
        bool const read = s.indexType == GX_INDEX16 ? gatherStep<GX_INDEX16>(s, bytes, sentStride, vertices)
                                                    : gatherStep<GX_INDEX8>(s, bytes, sentStride, vertices);
        if (!read)
        {
            return false;
        }
        bytes += s.sent;
    }
    return std::all_of(vertices.begin(), vertices.end(), finite);
}

[[gnu::noinline]] GXContext freshContext()
{
    GXContext fresh;
    gxResetState(fresh.state);
    fresh.efbColor.assign(kGXEfbWidth * kGXEfbHeight, 0xFF000000u);
    fresh.efbDepth.assign(kGXEfbWidth * kGXEfbHeight, 0xFFFFFFu);
    fresh.recordOnly = StandInSettingNumber("ZK_GX_RECORD_ONLY", 0, 1) != 0;
    return fresh;
}

// Drawing workers as ZK_GX_THREADS asks (0 draws on the game thread), else one less than the
// machine's cores, at least one.
u32 drawingThreadsFromEnvironment()
{
    u32 const cores = std::thread::hardware_concurrency();
    u32 const fallback = cores > 1 ? cores - 1 : 1;
    char const* const text = std::getenv("ZK_GX_THREADS");
    if (text == nullptr || *text == '\0')
    {
        return fallback;
    }
    char* end = nullptr;
    unsigned long const value = std::strtoul(text, &end, 10);
    if (*end != '\0' || text[0] == '-' || value > kGXMaxDrawingThreads)
    {
        OSReport("ZK_GX_THREADS: \"%s\" is not a number of drawing threads from 0 to %u; %u used\n", text,
                 kGXMaxDrawingThreads, fallback);
        return fallback;
    }
    return static_cast<u32>(value);
}

GXContext& theContext()
{
    static GXContext context = freshContext();
    // Started once the context is there, so that the workers stop before it goes.
    static bool const started = (gxDrawQueue().start(drawingThreadsFromEnvironment(), context.efbColor.data(),
                                                     context.efbDepth.data()),
                                 true);
    (void)started;
    // Held draws are handed over whenever the game thread waits for the drawing; the hook goes
    // before the context does, as the queue may outlive it.
    struct HeldDrawsHook
    {
        HeldDrawsHook() { gxDrawQueue().setBeforeFinish(&gxReleaseHeldDraws); }
        ~HeldDrawsHook() { gxDrawQueue().setBeforeFinish(nullptr); }
    };
    static HeldDrawsHook const hook;
    return context;
}

bool knownPrimitive(GXPrimitive primitive)
{
    switch (primitive)
    {
    case GX_QUADS:
    case GX_TRIANGLES:
    case GX_TRIANGLESTRIP:
    case GX_TRIANGLEFAN:
    case GX_LINES:
    case GX_LINESTRIP:
    case GX_POINTS:
        return true;
    default:
        return false;
    }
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
    // Every call of the stand-in comes here: once made, the context is reached without the checks
    // of its first use.
    static constinit std::atomic<GXContext*> made{nullptr};
    GXContext* context = made.load(std::memory_order_acquire);
    if (context == nullptr) [[unlikely]]
    {
        context = &theContext();
        made.store(context, std::memory_order_release);
    }
    return *context;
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
    GXDrawQueue& queue = gxDrawQueue();
    // With workers the vertices are decoded straight into the drawing record.
    GXRecordVertex* vertices = nullptr;
    bool const held = context.recordOnly && queue.workers() != 0;
    if (queue.workers() == 0)
    {
        context.vertices.resize(count);
        vertices = context.vertices.data();
    }
    else
    {
        vertices = held ? context.held.vertexRoom(count) : queue.vertexRoom(count);
    }
    Step steps[GX_VA_MAX_ATTR];
    bool direct = true;
    u32 const stepCount = decodeSteps(context.state, fmt, steps, direct);
    u8 const mtx = static_cast<u8>(context.state.currentMtx);
    bool ok = true;
    auto decodeAll = [&]<bool kDirect>()
    {
        for (GXRecordVertex& vertex : std::span(vertices, count))
        {
            ok = decodeVertex<kDirect>(steps, stepCount, mtx, bytes, vertex) && ok;
        }
    };
    // Vertices gathered from arrays are decoded again one by one, with their reports, when the
    // gathering finds a fault.
    if (direct)
    {
        decodeAll.template operator()<true>();
    }
    else if (!gatherable(steps, stepCount) || !gatherAll(steps, stepCount, mtx, bytes, std::span(vertices, count)))
    {
        decodeAll.template operator()<false>();
    }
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
        entry.vertices.assign(vertices, vertices + count);
        entry.pipeline = context.state.pipeline;
    }
    if (queue.workers() == 0)
    {
        GXDrawTarget const target{&context.state, context.efbColor.data(), context.efbDepth.data(), nullptr,
                                  &context.textures, 0, 1, 0};
        context.rasteriser.draw(target, primitive, vertices, count);
        return;
    }
    // What the rasteriser would refuse is refused here, on the game thread, with the same report in
    // the order of the calls; the workers get only what they draw.
    GXDecodedTexture const* textures[GX_MAX_TEXMAP];
    if (count == 0 || !GXPixelPipeline::resolveTextures(context.state, context.textures, textures))
    {
        return;
    }
    if (!knownPrimitive(primitive))
    {
        gxError("GXBegin: unknown primitive not drawn");
        return;
    }
    if (held)
    {
        context.held.hold(context.state, context.stateRevision, textures, primitive, vertices, count);
        return;
    }
    queue.add(context.state, context.stateRevision, textures, primitive, vertices, count);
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
    ++context.stateRevision;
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
    gxDrawQueue().finish();
    if (x >= kGXEfbWidth || y >= kGXEfbHeight)
    {
        return {0, 0, 0, 0};
    }
    u32 const c = gxContext().efbColor[y * kGXEfbWidth + x];
    return {static_cast<u8>(c), static_cast<u8>(c >> 8), static_cast<u8>(c >> 16), static_cast<u8>(c >> 24)};
}

u32 GXStandInReadDepth(u32 x, u32 y)
{
    gxDrawQueue().finish();
    return x < kGXEfbWidth && y < kGXEfbHeight ? gxContext().efbDepth[y * kGXEfbWidth + x] : 0;
}

u32 GXStandInStateCallCount()
{
    return gxContext().stateCalls;
}

void GXStandInReset()
{
    GXContext& context = gxContext();
    gxDrawQueue().finish();
    gxResetState(context.state);
    ++context.stateRevision;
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
    // Room for the largest primitive the console can draw (a 16-bit vertex count), so that a frame
    // drawing a larger primitive than any before takes nothing from the host.
    context.vertices.reserve(0xFFFF);
    context.vertexBytes.reserve(std::size_t{0xFFFF} * sizeof(GXRecordVertex));
}

void gxReleaseHeldDraws()
{
    GXContext& context = gxContext();
    if (!context.held.empty())
    {
        context.held.release(gxDrawQueue());
    }
}

void GXStandInSetRecordOnly(bool on)
{
    gxReleaseHeldDraws();
    gxContext().recordOnly = on;
}

bool GXStandInRecordOnly()
{
    return gxContext().recordOnly;
}

bool GXStandInDisplayCopyUndrawn()
{
    return gxContext().displayCopyUndrawn;
}

void GXStandInSetDrawingThreads(u32 count)
{
    GXContext& context = gxContext();
    gxReleaseHeldDraws();
    gxDrawQueue().start(std::min(count, kGXMaxDrawingThreads), context.efbColor.data(), context.efbDepth.data());
}

u32 GXStandInDrawingThreads()
{
    gxContext();
    return gxDrawQueue().workers();
}
