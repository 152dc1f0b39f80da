#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/device/IRALVertexDescription.h"
#include "render/device/SharedFormatManager.h"

#include "console/GX.h"

#include <vector>

// The console's declaration of a vertex layout: one indexed GX attribute per element, all read from
// arrays at one base, and one of the hardware's eight vertex formats shared by equal layouts.
class RALVertexDescriptionWii : public IRALVertexDescription
{
public:
    struct VertexComponent
    {
        GXAttr attribute;
        GXCompCnt count;
        GXCompType type;
        unsigned int offset;
        unsigned char fractionBits;
        bool operator==(VertexComponent const&) const = default;
    };
    using WiiVertexComponents = std::vector<VertexComponent, ZKAllocator<VertexComponent, eAllocBucket(50)>>;

    RALVertexDescriptionWii();

    void beginVertexDeclaration() override;
    void addVertexComponent(unsigned long stream, unsigned long offset, eRALVertexComponentType type,
                            unsigned char fractionBits, eRALVertexComponentSemantic semantic) override;
    // Folds a normal followed by tangent and binormal into one GX_VA_NBT element.
    bool endVertexDeclaration(IRALDevice& device) override;
    // Takes a hardware format for the layout and declares it to GX.
    bool bind(IRALDevice& device) const override;

    // Points every attribute's array at base plus its offset, one vertex a stride.
    void setArrays(unsigned char const* base) const;
    // Sends indices[first] to indices[end - 1] as vertices.
    void drawIndexedVertices(unsigned int first, unsigned int end, unsigned short const* indices) const;
    void drawIndexedVertex(unsigned short index) const;
    void drawIndexedComponent(GXAttr attribute, unsigned short index) const;

    unsigned int getVertexSize() const { return mVertexSize; }
    GXVtxFmt getFormatIndex() const { return mFormatIndex; }
    WiiVertexComponents const& getComponents() const { return mComponents; }

    // The hardware formats given out so far.
    static SharedFormatManager<WiiVertexComponents, GXVtxFmt, 8> mVertexDescriptionManager;

private:
    WiiVertexComponents mComponents;
    mutable GXVtxFmt mFormatIndex = GX_VTXFMT0;
    unsigned int mVertexSize = 0;
};
