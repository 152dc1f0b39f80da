/*
 * Translates the engine's vertex layout into GX vertex descriptors. Between beginVertexDeclaration
 * and endVertexDeclaration each element becomes a GX attribute, format and offset in mComponents,
 * while mVertexSize grows to the stride. bind then takes a hardware format for the finished list
 * and declares it, setArrays points GX at the vertex memory, and the draw methods write indices to
 * the GX FIFO. The declaration has to be complete before bind, because the component list is both
 * the key for the shared format and the count of indices sent for a vertex.
 */
#include "render/device/RALVertexDescriptionWii.h"

#include "render/device/RALDeviceWii.h"

#include <algorithm>

// One table serves all descriptions, because the eight vertex formats are a single hardware
// resource.
SharedFormatManager<RALVertexDescriptionWii::WiiVertexComponents, GXVtxFmt, 8>
    RALVertexDescriptionWii::mVertexDescriptionManager;

namespace
{
// Tangent and binormal both map to GX_VA_NBT, which endVertexDeclaration relies on to recognise
// them. Texture coordinates are found by distance from the first, so TexCoord3 gives GX_VA_TEX0 +
// 3; this needs both enumerations to run in consecutive order.
GXAttr attributeOf(eRALVertexComponentSemantic semantic)
{
    switch (semantic)
    {
    case kRALVertexComponentSemantic_Position:
    case kRALVertexComponentSemantic_TransformedPosition:
        return GX_VA_POS;
    case kRALVertexComponentSemantic_Normal:
        return GX_VA_NRM;
    case kRALVertexComponentSemantic_Tangent:
    case kRALVertexComponentSemantic_Binormal:
        return GX_VA_NBT;
    case kRALVertexComponentSemantic_Color0:
        return GX_VA_CLR0;
    case kRALVertexComponentSemantic_Color1:
        return GX_VA_CLR1;
    default:
        bool const texture = semantic >= kRALVertexComponentSemantic_TexCoord0 &&
                             semantic <= kRALVertexComponentSemantic_TexCoord7;
        return texture ? static_cast<GXAttr>(GX_VA_TEX0 + (semantic - kRALVertexComponentSemantic_TexCoord0))
                       : GX_VA_PNMTXIDX;
    }
}

struct GXFormat
{
    GXCompCnt count;
    GXCompType type;
};

// A type that is not listed is declared as three floats.
GXFormat positionFormat(eRALVertexComponentType type)
{
    switch (type)
    {
    case kRALVertexComponentType_Float2:
        return {GX_POS_XY, GX_F32};
    case kRALVertexComponentType_Short2:
        return {GX_POS_XY, GX_S16};
    case kRALVertexComponentType_Short3:
        return {GX_POS_XYZ, GX_S16};
    case kRALVertexComponentType_UShort3:
        return {GX_POS_XYZ, GX_U16};
    case kRALVertexComponentType_Byte3:
        return {GX_POS_XYZ, GX_S8};
    case kRALVertexComponentType_UByte3:
        return {GX_POS_XYZ, GX_U8};
    default:
        return {GX_POS_XYZ, GX_F32};
    }
}

GXFormat textureFormat(eRALVertexComponentType type)
{
    switch (type)
    {
    case kRALVertexComponentType_Float1:
        return {GX_TEX_S, GX_F32};
    case kRALVertexComponentType_Short2:
        return {GX_TEX_ST, GX_S16};
    case kRALVertexComponentType_UShort2:
        return {GX_TEX_ST, GX_U16};
    case kRALVertexComponentType_Byte2:
        return {GX_TEX_ST, GX_S8};
    case kRALVertexComponentType_UByte2:
        return {GX_TEX_ST, GX_U8};
    default:
        return {GX_TEX_ST, GX_F32};
    }
}

// The attribute decides which component-count enumeration applies, since GX reads the count and
// type values differently for positions, normals, colours and texture coordinates.
GXFormat formatOf(GXAttr attribute, eRALVertexComponentType type)
{
    bool const signedShorts = type == kRALVertexComponentType_Short3;
    switch (attribute)
    {
    case GX_VA_POS:
        return positionFormat(type);
    case GX_VA_NRM:
        return {GX_NRM_XYZ, signedShorts ? GX_S16 : GX_F32};
    case GX_VA_NBT:
        return {GX_NRM_NBT, signedShorts ? GX_S16 : GX_F32};
    case GX_VA_CLR0:
    case GX_VA_CLR1:
        return {GX_CLR_RGBA, type == kRALVertexComponentType_Color16 ? GX_RGBA4 : GX_RGBA8};
    default:
        return textureFormat(type);
    }
}
} // namespace

RALVertexDescriptionWii::RALVertexDescriptionWii()
{
    mComponents.reserve(4);
}

void RALVertexDescriptionWii::beginVertexDeclaration()
{
    // Makes the object reusable for another layout. The format index set here is only a starting
    // value until bind acquires one.
    mComponents.clear();
    mFormatIndex = GX_VTXFMT0;
    mVertexSize = 0;
}

// The stream number is ignored, as all elements are read from one base.
void RALVertexDescriptionWii::addVertexComponent(unsigned long, unsigned long offset,
                                                 eRALVertexComponentType type, unsigned char fractionBits,
                                                 eRALVertexComponentSemantic semantic)
{
    GXAttr const attribute = attributeOf(semantic);
    GXFormat const format = formatOf(attribute, type);
    mComponents.push_back(
        {attribute, format.count, format.type, static_cast<unsigned int>(offset), fractionBits});
    // The stride is the furthest end of any element, so declaration order and gaps don't matter:
    // 12 bytes at offset 0 and 8 bytes at offset 24 give 32.
    unsigned long const end = offset + ralVertexComponentTypeSize(type);
    mVertexSize = std::max(mVertexSize, static_cast<unsigned int>(end));
}

bool RALVertexDescriptionWii::endVertexDeclaration(IRALDevice&)
{
    auto normal = std::find_if(mComponents.begin(), mComponents.end(),
                               [](VertexComponent const& c) { return c.attribute == GX_VA_NRM; });
    // Needs two more elements after the normal before it looks at normal[1] and normal[2].
    if (normal != mComponents.end() && mComponents.end() - normal >= 3 && normal[1].attribute == GX_VA_NBT &&
        normal[2].attribute == GX_VA_NBT)
    {
        // The hardware reads normal, binormal and tangent one after the other from the normal on.
        normal[2].offset = normal->offset;
        // The third element survives, now starting at the normal. With offsets 12, 24 and 36, one
        // GX_VA_NBT element at 12 remains, so one index is sent instead of three. mVertexSize
        // stays as it was, because the data still fills the same bytes.
        mComponents.erase(normal, normal + 2);
    }
    return true;
}

bool RALVertexDescriptionWii::bind(IRALDevice& device) const
{
    mFormatIndex = mVertexDescriptionManager.acquire(mComponents);
    // Without this, attributes enabled by the layout bound before would stay on and GX would
    // expect indices for them.
    GXClearVtxDesc();
    for (VertexComponent const& c : mComponents)
    {
        // Each element is declared with a 16-bit index, which is why drawIndexedVertex writes one
        // u16 per element.
        GXSetVtxDesc(c.attribute, GX_INDEX16);
        GXSetVtxAttrFmt(mFormatIndex, c.attribute, c.count, c.type, c.fractionBits);
    }
    static_cast<RALDeviceWii&>(device).bindVertexDescription(this);
    return true;
}

void RALVertexDescriptionWii::setArrays(unsigned char const* base) const
{
    for (VertexComponent const& c : mComponents)
    {
        // GX takes the stride as one byte, so a layout must not exceed 255 bytes.
        GXSetArray(c.attribute, base + c.offset, static_cast<u8>(mVertexSize));
    }
}

// Repeats the same index once for each element, as each has its own array: three elements take
// three writes. The number of writes must match what bind declared, or GX misreads the rest of the
// stream.
void RALVertexDescriptionWii::drawIndexedVertex(unsigned short index) const
{
    for (std::size_t i = 0; i < mComponents.size(); ++i)
    {
        GXWGFifo.u16 = index;
    }
}

void RALVertexDescriptionWii::drawIndexedComponent(GXAttr, unsigned short index) const
{
    GXWGFifo.u16 = index;
}

// The range is half open, so equal bounds send nothing. GX must already have been given a GXBegin
// with a vertex count that agrees with end - first.
void RALVertexDescriptionWii::drawIndexedVertices(unsigned int first, unsigned int end,
                                                  unsigned short const* indices) const
{
    for (unsigned int i = first; i < end; ++i)
    {
        drawIndexedVertex(indices[i]);
    }
}
