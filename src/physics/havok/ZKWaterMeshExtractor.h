#pragma once
#include "physics/havok/ZKWaterMeshInstance.h"
#include "render/scene/IZKGRenderMeshExtractor.h"

#include <vector>

struct hkxNode;

// Collects, while scenes load, the meshes their nodes mark as water (surface type 4); a setting's
// water is built from the list, which the setting manager empties when a load completes. Such a
// mesh starts hidden in its model: the water draws it.
class ZKWaterMeshExtractor : public IZKGRenderMeshExtractor
{
public:
    static constexpr int kWaterSurfaceType = 4;

    using Instances = std::vector<ZKWaterMeshInstance>;

    bool extractMesh(hkxNode const& sceneRoot, hkxNode const& meshNode,
                     ZKURefCountedPtr<ZKRModelMesh> mesh) override;
    static bool isWaterMesh(hkxNode const& node);
    void saveWaterMesh(ZKURefCountedPtr<ZKRModelMesh> mesh);

    Instances const& getInstances() const { return mInstances; }
    // Last first, as they were made.
    void clear();

private:
    Instances mInstances;
};
