/*
 * Keeps one map from target name to weight and base name, which is read by position for listing
 * and by name for looking up a single weight.
 */
#include "render/model/ZKRMorphDesc.h"

unsigned int ZKRMorphDesc::getNumWeightedMorphTargets() const
{
    return static_cast<unsigned int>(mTargets.size());
}

// The index must be below getNumWeightedMorphTargets. Positions follow the key order, so setting a
// new target can shift the index of others.
void ZKRMorphDesc::getWeightedMorphTarget(unsigned int index, ZKStringToken& name, float& weight,
                                          ZKStringToken& baseName) const
{
    auto const& entry = mTargets.at(index);
    name = entry.key;
    weight = entry.value.weight;
    baseName = entry.value.baseName;
}

bool ZKRMorphDesc::getMorphTargetWeight(ZKStringToken const& name, float& weight) const
{
    auto const found = mTargets.find(name);
    if (found == mTargets.end())
    {
        // The weight is left untouched here, so a preset survives: ZKRMorphInstance relies on this
        // to keep a base weight of 0.
        return false;
    }
    weight = found->value.weight;
    return true;
}

void ZKRMorphDesc::setWeightedMorphTarget(ZKStringToken const& name, float weight,
                                          ZKStringToken const& baseName)
{
    mTargets.insert(name, MorphTargetInfo{weight, baseName}, true);
}
