/*
 * Collects skinned meshes and ensures on construction that the skinning pool exists.
 */
#include "render/scene/ZKRSkinnerProcessList.h"

#include "render/scene/ZKFastSkinnerMemoryPool.h"
#include "render/scene/ZKGModelMeshSkinned.h"

ZKRSkinnerProcessList::ZKRSkinnerProcessList(IRALDevice&)
{
    ZKFastSkinner::MemoryPool::CreateInstanceIfNeeded();
}

void ZKRSkinnerProcessList::Add(ZKRProcessListEntry const& entry)
{
    // The cast gives null for geometry of another type, and that null is stored too.
    mMeshes.push_back(dynamic_cast<ZKGModelMeshSkinned*>(entry.geometry));
}
