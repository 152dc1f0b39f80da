#pragma once

class IZKRMeshBounds;
struct hkxMesh;

// Builds the culling bounds of a scene mesh's section from the volumes the file stores for it.
class IZKGBoundingVolumesLoader
{
public:
    virtual ~IZKGBoundingVolumesLoader() = default;
    // New bounds owned by the caller, or null when the file holds no volume for the section.
    virtual IZKRMeshBounds* loadBoundingVolumes(hkxMesh const& mesh, int section) const = 0;
};
