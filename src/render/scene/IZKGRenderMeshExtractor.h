#pragma once
#include "core/math/ZKURefCountedPtr.h"

class ZKRModelMesh;
struct hkxNode;

// Takes meshes out of a loaded render model for a use of the game's own (the water's surface).
class IZKGRenderMeshExtractor
{
public:
    virtual ~IZKGRenderMeshExtractor() = default;
    // True when the mesh starts hidden in its model.
    virtual bool extractMesh(hkxNode const& sceneRoot, hkxNode const& meshNode,
                             ZKURefCountedPtr<ZKRModelMesh> mesh) = 0;
};
