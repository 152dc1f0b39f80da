/*
 * Pairs a kit mesh with a list of its sections, built once on construction; the kit mesh is only
 * pointed to, so its data must outlive this object.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "physkit/hkxMesh.h"
#include "render/scene/ZKGSubMesh.h"

#include <vector>

// A kit mesh of a model, with one sub-mesh per section in section order.
class ZKGMesh
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(6);
    using SubMeshes = std::vector<ZKGSubMesh, ZKAllocator<ZKGSubMesh, static_cast<eAllocBucket>(50)>>;

    explicit ZKGMesh(hkxMesh const* mesh) : mpMesh(mesh)
    {
        for (int i = 0; mesh != nullptr && i < mesh->m_numSections; ++i)
        {
            // A mesh with 3 sections gives entries 0, 1 and 2; a null mesh gives none.
            mSubMeshes.push_back({i, this});
        }
    }
    virtual ~ZKGMesh() = default;
    ZKGMesh(ZKGMesh const&) = delete;
    ZKGMesh& operator=(ZKGMesh const&) = delete;

    hkxMesh const* getMesh() const { return mpMesh; }
    SubMeshes const& getSubMeshes() const { return mSubMeshes; }

private:
    hkxMesh const* mpMesh;
    SubMeshes mSubMeshes;
};
