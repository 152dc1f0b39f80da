#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/render/IZKAEntityModelCreationModifier.h"

#include <vector>

class IZKAMaterialParamFromEntPropertyFiller;

// Runs material parameter fillers over an entity's model: each filler changes every material it
// applies to. A new model's materials are cloned before the first change, once per material, so
// that models sharing a material keep theirs.
class ZKAMaterialChangerModelCreationModifier : public IZKAEntityModelCreationModifier
{
public:
    // Not owned; fillers run in the order they were added.
    void addFiller(IZKAMaterialParamFromEntPropertyFiller const* filler) { mFillers.push_back(filler); }

    void modifyModelForEntity(IZKEntity const& entity, ZKURefCountedPtr<IZKRModel> const& model,
                              bool copy) const override;
    // Never one.
    ZKURefCountedPtr<IZKRModel> getModelOverride(IZKEntity& entity) const override;

private:
    std::vector<IZKAMaterialParamFromEntPropertyFiller const*,
                ZKAllocator<IZKAMaterialParamFromEntPropertyFiller const*, kAllocBucketGeneral>>
        mFillers;
};
