#pragma once

class ZKStringToken;

// Which morph targets apply to one model and how strongly: per target a weight and the name of the
// base target whose differences it is relative to (empty for none).
class IZKRMorphDesc
{
public:
    virtual ~IZKRMorphDesc() = default;
    virtual unsigned int getNumWeightedMorphTargets() const = 0;
    // The entry at index in map order; index must be below getNumWeightedMorphTargets().
    virtual void getWeightedMorphTarget(unsigned int index, ZKStringToken& name, float& weight,
                                        ZKStringToken& baseName) const = 0;
    // False, with weight untouched, when the target is not described.
    virtual bool getMorphTargetWeight(ZKStringToken const& name, float& weight) const = 0;
    // Overwrites the entry of that name or adds one.
    virtual void setWeightedMorphTarget(ZKStringToken const& name, float weight,
                                        ZKStringToken const& baseName) = 0;
};
