/*
 * Packs scene vertices into one big-endian block: counts, a record per attribute type, a relative
 * reference to the data, then the interleaved vertices from an aligned offset. The attribute
 * layout is computed first, and both the header records and the vertex loop take their offsets and
 * stride from it, so the two agree. At the end the block goes to the engine's loader, whose
 * verdict is the return value; the caller's vector is filled either way.
 */
#include "FastVertexBlobWriter.h"

#include "core/math/IZKErrorHandler.h"
#include "physkit/hkSceneFileFormat.h"
#include "render/ZKRFastVertexFormat.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace
{
using Format = ZKRFastVertexFormat;
constexpr unsigned kAlignment = hkSceneFileFormat::kVertexBlobAlignment;
constexpr unsigned kRecordsAt = 12;
// Nine 24-byte records fit between 12 and here: 12 + 9 × 24 = 228.
constexpr unsigned kDataReferenceAt = 228;
// The first multiple of the alignment past the header and its pointers.
constexpr unsigned kDataAt =
    (Format::kImageOffset + Format::kImageSize + kAlignment) / kAlignment * kAlignment;

struct StderrErrors : IZKErrorHandler
{
    void report(char const* text) override { std::fprintf(stderr, "scenetool: vertex blob: %s\n", text); }
};

void put32(std::vector<std::uint8_t>& blob, std::size_t at, std::uint32_t v)
{
    // Most significant byte first on any host: 0x01020304 becomes 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        blob[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void putFloat(std::vector<std::uint8_t>& blob, std::size_t at, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(blob, at, bits);
}

// The engine's loader must take the blob as written.
bool loads(std::vector<std::uint8_t> const& blob)
{
    // A vector's storage need not meet the alignment passed to Load, so Load gets an aligned copy.
    // The deleter must name the same alignment as the allocation.
    std::unique_ptr<unsigned char[], void (*)(unsigned char*)> copy(
        static_cast<unsigned char*>(::operator new(blob.size(), std::align_val_t(kAlignment))),
        [](unsigned char* p) { ::operator delete(p, std::align_val_t(kAlignment)); });
    std::memcpy(copy.get(), blob.data(), blob.size());
    StderrErrors errors;
    Format format;
    return Format::Load(copy.get(), blob.size(), kAlignment, errors, format);
}
} // namespace

bool buildFastVertexBlob(std::vector<SceneVertex> const& vertices, bool colours, bool skinned,
                         std::vector<std::uint8_t>& blob)
{
    Format::MeshBufferAttributes attributes;
    attributes.SetSize(Format::VE_Position, 4, 3, 1);
    attributes.SetSize(Format::VE_Normal, 4, 3, 1);
    if (skinned)
        attributes.SetSize(Format::VE_SkinWeights, 4, 4, 2);
    if (colours)
        attributes.SetSize(Format::VE_Color, 4, 1, 1);
    attributes.SetSize(Format::VE_TexCoord, 4, 2, 1);
    auto const count = static_cast<unsigned>(vertices.size());
    attributes.ComputeLayout(Format::kLayoutInterleaved, count);
    unsigned const stride = attributes.ComputeSingleStrideSize();

    // The zero fill matters: the first four bytes, for one, are not written afterwards.
    blob.assign(kDataAt + std::size_t(stride) * count, 0);
    put32(blob, 4, count);
    put32(blob, 8, count);
    for (unsigned type = 0; type < Format::VE_NumTypes; ++type)
    {
        Format::BufferAttributes const& a = attributes[static_cast<Format::VE_Types_Enum>(type)];
        std::uint32_t const record[6] = {a.offset, a.stride, a.components, a.componentSize, a.elements, 0};
        for (unsigned i = 0; i < 6; ++i)
            put32(blob, kRecordsAt + type * 24 + i * 4, record[i]);
    }
    // Stored as the distance from this field to the data, not from the start of the block.
    put32(blob, kDataReferenceAt, kDataAt - kDataReferenceAt);

    for (unsigned v = 0; v < count; ++v)
    {
        SceneVertex const& vertex = vertices[v];
        std::size_t const base = kDataAt + std::size_t(v) * stride;
        auto floatsAt = [&](Format::VE_Types_Enum type, float const* values, unsigned n)
        {
            for (unsigned i = 0; i < n; ++i)
                putFloat(blob, base + attributes[type].offset + 4 * i, values[i]);
        };
        floatsAt(Format::VE_Position, vertex.position, 3);
        floatsAt(Format::VE_Normal, vertex.normal, 3);
        floatsAt(Format::VE_TexCoord, vertex.uv, 2);
        // Colours are single bytes and keep their order, so they are copied without put32.
        if (colours)
            std::memcpy(&blob[base + attributes[Format::VE_Color].offset], vertex.colour, 4);
        if (skinned)
        {
            floatsAt(Format::VE_SkinWeights, vertex.weights, 4);
            // The indices follow the four 4-byte weights, hence the 16.
            for (unsigned i = 0; i < 4; ++i)
                put32(blob, base + attributes[Format::VE_SkinWeights].offset + 16 + 4 * i, vertex.bones[i]);
        }
    }
    return loads(blob);
}
