#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialOp.h"

#include <set>

// Gathers every material it is run over, once each, leaving them in place.
class MaterialCollectorOp : public IZKRMaterialOp
{
public:
    // In the order the materials were made, so runs repeat exactly.
    struct BySequence
    {
        bool operator()(ZKURefCountedPtr<IZKRMaterial> const& a,
                        ZKURefCountedPtr<IZKRMaterial> const& b) const
        {
            return a->getSequence() < b->getSequence();
        }
    };
    using Materials = std::set<ZKURefCountedPtr<IZKRMaterial>, BySequence,
                               ZKAllocator<ZKURefCountedPtr<IZKRMaterial>, static_cast<eAllocBucket>(41)>>;

    explicit MaterialCollectorOp(Materials& materials) : mMaterials(materials) {}

    // A null material is passed over.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;

private:
    Materials& mMaterials;
};
