#pragma once
#include "core/math/ZKURefCountedPtr.h"

class ZKRModelMesh;

// Hands a model's meshes one by one to a caller that may put another mesh in each one's place.
class IZKRMeshProcessor
{
public:
    virtual ~IZKRMeshProcessor() = default;
    // The mesh to keep in mesh's place: mesh itself or another one.
    virtual ZKURefCountedPtr<ZKRModelMesh> process(ZKURefCountedPtr<ZKRModelMesh> const& mesh) const = 0;
};
