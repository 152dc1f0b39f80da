#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/model/IZKRMorphTarget.h"
#include "render/model/ZKRMorphMeshSection.h"

#include <memory>
#include <vector>

// The sections of one morph target, in mesh-section order.
using ZKRMorphMesh =
    std::vector<std::unique_ptr<ZKRMorphMeshSection>,
                ZKAllocator<std::unique_ptr<ZKRMorphMeshSection>, static_cast<eAllocBucket>(50)>>;

// A morph target read from a morph-space file; it owns its sections.
class ZKRMorphTarget : public IZKRMorphTarget
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    ZKRMorphMeshSection const* getMeshSection(int index) const override;
    // Takes the section over as the next mesh section's.
    void addMorphMeshSection(ZKRMorphMeshSection* section);
    int getNumMeshSections() const { return static_cast<int>(mMesh.size()); }

private:
    ZKRMorphMesh mMesh;
};
