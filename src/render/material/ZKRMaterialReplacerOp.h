#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRMaterialOp.h"

#include <utility>
#include <vector>

// Swaps materials by a table: a material mapped to another is replaced by it, any other is kept.
class ZKRMaterialReplacerOp : public IZKRMaterialOp
{
public:
    // Pairs kept sorted by the first material's address.
    using MaterialMap =
        std::vector<std::pair<ZKURefCountedPtr<IZKRMaterial>, ZKURefCountedPtr<IZKRMaterial>>,
                    ZKAllocator<std::pair<ZKURefCountedPtr<IZKRMaterial>, ZKURefCountedPtr<IZKRMaterial>>,
                                static_cast<eAllocBucket>(41)>>;

    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;
    // Replaces an earlier mapping of from.
    virtual void registerMaterialMapping(ZKURefCountedPtr<IZKRMaterial> from,
                                         ZKURefCountedPtr<IZKRMaterial> to);

    MaterialMap& materialMap() { return mMap; }
    MaterialMap const& materialMap() const { return mMap; }
    // The mapping of from; the map's end without one.
    MaterialMap::const_iterator findMapping(IZKRMaterial const* from) const;

private:
    MaterialMap mMap;
};
