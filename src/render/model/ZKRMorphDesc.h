#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKUMapImpl.h"
#include "render/model/IZKRMorphDesc.h"

// The morph description: entries ordered by the identity of their target names' tokens, which is
// the order they are blended and listed in.
class ZKRMorphDesc : public IZKRMorphDesc
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    struct MorphTargetInfo
    {
        float weight = 0.0f;
        ZKStringToken baseName;
    };

    unsigned int getNumWeightedMorphTargets() const override;
    void getWeightedMorphTarget(unsigned int index, ZKStringToken& name, float& weight,
                                ZKStringToken& baseName) const override;
    bool getMorphTargetWeight(ZKStringToken const& name, float& weight) const override;
    void setWeightedMorphTarget(ZKStringToken const& name, float weight,
                                ZKStringToken const& baseName) override;

private:
    ZKUMapImpl<ZKStringToken, MorphTargetInfo, kAllocBucket> mTargets;
};
