/*
 * Picks out the meshes whose scene node carries the water surface type and queues them for the
 * setting's water.
 */
#include "physics/havok/ZKWaterMeshExtractor.h"

#include "physkit/hkxNode.h"
#include "render/scene/ZKHavokHKXNodeUtil.h"

bool ZKWaterMeshExtractor::extractMesh(hkxNode const&, hkxNode const& meshNode,
                                       ZKURefCountedPtr<ZKRModelMesh> mesh)
{
    if (!mesh || !isWaterMesh(meshNode))
    {
        return false;
    }
    saveWaterMesh(std::move(mesh));
    return true;
}

bool ZKWaterMeshExtractor::isWaterMesh(hkxNode const& node)
{
    int type = 0;
    // A node without an object or without the attribute is not water; type is compared only after
    // the look-up succeeded.
    return node.m_object.m_object != nullptr &&
           ZKHavokHKXNodeUtil::getAttributeValue(&node, "hkSurfaceType", type) && type == kWaterSurfaceType;
}

void ZKWaterMeshExtractor::saveWaterMesh(ZKURefCountedPtr<ZKRModelMesh> mesh)
{
    // The owner starts null, and ZKWater looks it up when it first draws the mesh.
    mInstances.push_back(ZKWaterMeshInstance{std::move(mesh), ZKUTransform::identity(), nullptr});
}

void ZKWaterMeshExtractor::clear()
{
    while (!mInstances.empty())
    {
        mInstances.pop_back();
    }
}
