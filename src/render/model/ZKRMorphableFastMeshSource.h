#pragma once
#include "render/model/ZKRMorphableMeshSource.h"

// The morphable source over a source with a fast vertex format. It keeps a copy of the base's format
// whose position attribute points at the morphed copy of the base's positions; every other attribute
// reads the base's data. Positions are morphed in place in their own (possibly quantised) encoding,
// one target at a time.
class ZKRMorphableFastMeshSource : public ZKRMorphableMeshSource
{
public:
    using ZKRMorphableMeshSource::ZKRMorphableMeshSource;

    // Null: the vertices are reached through the format only.
    void const* getVertexData() const override { return nullptr; }
    // Morphs first unless baked; the base's own format while no morphed copy could be made.
    ZKRFastVertexFormat const* getFastVertexFormat() const override;
    bool getVertexComponentAtIndex(unsigned int index, ZKRFastVertexFormat::VE_Types_Enum const& type,
                                   IZKRVertexComponentIO& io) const override;
    void allocateMorphedVertsBuffer(unsigned long bytes) const override;
    void morphVertices() const override;

private:
    // Adds one weighted target section to the positions; vertex indices outside the mesh are skipped.
    void addSection(ZKRMorphInstance::MeshSectionInstance const& entry) const;

    mutable ZKRFastVertexFormat mFormat;
    mutable bool mHasFormat = false;
};
