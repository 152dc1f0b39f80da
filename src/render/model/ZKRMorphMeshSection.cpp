/*
 * Sizes two parallel lists once and fills them slot by slot; slot i of both describes the same
 * vertex.
 */
#include "render/model/ZKRMorphMeshSection.h"

#include <algorithm>

ZKRMorphMeshSection::ZKRMorphMeshSection(int sectionSize, int vertexCount)
    : mSectionSize(sectionSize), mDifferences(std::max(vertexCount, 0)), mIndices(std::max(vertexCount, 0))
{
}

// The slot i must lie below getVertexCount. Fill the slots by ascending vertexIndex, since
// ZKRMorphableFastMeshSource walks them in that order.
void ZKRMorphMeshSection::setVertex(int i, int vertexIndex, ZKUVector3 const& difference)
{
    mIndices[i] = vertexIndex;
    mDifferences[i] = difference;
}
