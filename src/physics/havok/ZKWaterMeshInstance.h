#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandledPtr.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "render/model/ZKRModelMesh.h"

// A mesh a scene marks as water; the water finds the entity that draws the scene once and keeps it
// through a weak pointer. Baked meshes carry their node's place in the scene in their vertices, so
// the mesh is drawn at its entity's transform.
struct ZKWaterMeshInstance
{
    ZKURefCountedPtr<ZKRModelMesh> mesh;
    ZKUTransform world;
    ZKUSafeHandledPtr<IZKEntity> owner;
};
