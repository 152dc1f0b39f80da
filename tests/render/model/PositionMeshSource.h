/*
 * Owns a vertex buffer and the format that describes it, and offers both through the mesh source
 * interface. The constructor fixes the layout, sizes the buffer from it and then writes the
 * vertices through the format, so floats and quantised positions take the same path. Tests read
 * single elements back through the format, or look at the raw bytes to see whether they changed.
 */
#pragma once
// A mesh section of its own vertices for morph tests: interleaved positions and normals, the
// positions as floats or quantised to signed 16-bit values with 8 fraction bits.
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "render/IZKRMeshSource.h"

#include <vector>

class PositionMeshSource : public IZKRMeshSource
{
public:
    using Format = ZKRFastVertexFormat;

    PositionMeshSource(char const* name, int section, std::vector<ZKUVector3> const& positions,
                       bool quantised = false)
        : mName(name), mSection(section)
    {
        Format::MeshBufferAttributes attributes;
        // Element size in bytes, then the number of components: a quantised position takes 2 bytes
        // per component, a float one 4.
        attributes.SetSize(Format::VE_Position, quantised ? 2 : 4, 3, 1);
        attributes.SetSize(Format::VE_Normal, 4, 3, 1);
        if (quantised)
        {
            // With 8 fraction bits a position is stored times 256, so 1.5 becomes 384. Values must
            // lie from -128 to just below 128, in steps of 1/256.
            attributes[Format::VE_Position].quantization =
                ZK_CPU::GQR_State(ZK_CPU::GQR_State::kSigned16, 8, ZK_CPU::GQR_State::kSigned16, 8);
        }
        auto const count = static_cast<unsigned int>(positions.size());
        // The layout has to be computed before the stride is asked for, since the stride sizes the
        // buffer.
        attributes.ComputeLayout(Format::kLayoutInterleaved, count);
        mBytes.resize(static_cast<std::size_t>(count) * attributes.ComputeSingleStrideSize());
        // The format is given the buffer's address, so mBytes must already have its final size and
        // must not grow later.
        mFormat = Format(count, attributes, mBytes.data());
        for (unsigned int v = 0; v < count; ++v)
        {
            mFormat.SetElementFromUserType(v, Format::VE_Position, positions[v]);
            mFormat.SetElementFromUserType(v, Format::VE_Normal, ZKUVector3(0, 1, 0));
        }
    }

    unsigned int getNumVertices() const override { return mFormat.getVertexCount(); }
    void const* getVertexData() const override { return mBytes.data(); }
    Format const* getFastVertexFormat() const override { return &mFormat; }
    unsigned int getNumIndices() const override { return 0; }
    unsigned short const* getIndexData() const override { return nullptr; }
    bool isStatic() const override { return true; }
    ZKStringToken getName() const override { return mName; }
    int getSection() const override { return mSection; }

    std::vector<unsigned char> const& bytes() const { return mBytes; }

private:
    ZKStringToken mName;
    int mSection;
    std::vector<unsigned char> mBytes;
    Format mFormat;
};

// Vertex v's position (or other element) as the source's current layout gives it.
inline ZKUVector3 elementOf(IZKRMeshSource const& source, unsigned int v,
                            ZKRFastVertexFormat::VE_Types_Enum type = ZKRFastVertexFormat::VE_Position)
{
    // An unlikely start value, so that a read which writes nothing shows up in a comparison.
    ZKUVector3 p(-99, -99, -99);
    source.getFastVertexFormat()->GetElementAsUserType(v, type, p);
    return p;
}
