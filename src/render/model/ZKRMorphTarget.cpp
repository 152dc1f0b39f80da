/*
 * Keeps sections in the order they were added; an index outside the list gives null.
 */
#include "render/model/ZKRMorphTarget.h"

ZKRMorphMeshSection const* ZKRMorphTarget::getMeshSection(int index) const
{
    return index >= 0 && index < getNumMeshSections() ? mMesh[index].get() : nullptr;
}

// A null section is stored as well, holding its index and reading back as null.
void ZKRMorphTarget::addMorphMeshSection(ZKRMorphMeshSection* section)
{
    mMesh.emplace_back(section);
}
