#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

// What one morph target does to one mesh section: for each morphed vertex, its index in the
// section's vertex data (ascending) and its position difference in the mesh's local space.
class ZKRMorphMeshSection
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    // The vertices start at index 0 with zero differences; a negative count counts as 0.
    ZKRMorphMeshSection(int sectionSize, int vertexCount);

    int getSectionSize() const { return mSectionSize; }
    int getVertexCount() const { return static_cast<int>(mIndices.size()); }
    int getVertexIndex(int i) const { return mIndices[i]; }
    ZKUVector3 const& getDifference(int i) const { return mDifferences[i]; }
    void setVertex(int i, int vertexIndex, ZKUVector3 const& difference);

private:
    int mSectionSize;
    std::vector<ZKUVector3, ZKAllocator<ZKUVector3, kAllocBucket>> mDifferences;
    std::vector<int, ZKAllocator<int, kAllocBucket>> mIndices;
};
