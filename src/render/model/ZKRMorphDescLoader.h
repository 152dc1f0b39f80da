#pragma once
#include "core/memory/eAllocBucket.h"
#include "render/model/IZKRMorphDescLoader.h"

// Reads "MorphInstanceDesc": a vector of maps, each naming a target ("MorphTargetName"), its weight
// ("MorphWeight") and its base ("MorphBaseName"), set on the description in vector order. Elements
// that are not maps are skipped.
class ZKRMorphDescLoader : public IZKRMorphDescLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    bool load(IZKPropertyMap const& data, IZKRMorphDesc& desc) const override;
};
