#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/model/IZKRMorphDesc.h"
#include "render/model/IZKRMorphSpace.h"

#include <memory>
#include <vector>

class ZKRMorphMeshSection;
class ZKStringToken;

// One morph space joined with one description: for a mesh section, the weighted target sections to
// blend. It owns the description.
class ZKRMorphInstance : public ZKURefCounted
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(34);

    // One weighted target section; the base section may be null.
    struct MeshSectionInstance
    {
        ZKRMorphMeshSection const* section = nullptr;
        float weight = 0.0f;
        ZKRMorphMeshSection const* baseSection = nullptr;
        float baseWeight = 0.0f;
    };
    using MeshSectionInstances =
        std::vector<MeshSectionInstance, ZKAllocator<MeshSectionInstance, static_cast<eAllocBucket>(50)>>;

    // Takes the description over.
    ZKRMorphInstance(ZKURefCountedConstPtr<IZKRMorphSpace> space, IZKRMorphDesc* desc);
    virtual ~ZKRMorphInstance() = default;

    // Replaces out by the sections of the mesh's section index, in description order: targets of
    // weight above kEpsilon that have that section, each with its base's section and the base's
    // described weight (0 when the base is not described).
    void getWeightedSections(MeshSectionInstances& out, ZKStringToken const& mesh, int section) const;
    // Null when the space has no such group, target or section.
    ZKRMorphMeshSection const* getMorphMeshSection(ZKStringToken const& group, ZKStringToken const& name,
                                                   int section) const;

private:
    ZKURefCountedConstPtr<IZKRMorphSpace> mSpace;
    std::unique_ptr<IZKRMorphDesc> mDesc;
};
