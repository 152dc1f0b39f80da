/*
 * Applies each filler in turn to the materials found on a model. The material list is read once,
 * before anything is replaced, so it keeps naming the originals, and the clone table leads from an
 * original to the material now in the model.
 */
#include "entity/render/ZKAMaterialChangerModelCreationModifier.h"

#include "entity/render/IZKAMaterialParamFromEntPropertyFiller.h"
#include "render/IZKRModel.h"
#include "render/material/IZKRMaterial.h"

#include <algorithm>

void ZKAMaterialChangerModelCreationModifier::modifyModelForEntity(IZKEntity const& entity,
                                                                   ZKURefCountedPtr<IZKRModel> const& model,
                                                                   bool copy) const
{
    if (!model || mFillers.empty())
    {
        return;
    }
    IZKRModel::Materials materials;
    model->findMaterials(materials);
    // The materials this call cloned, each with its clone: every later change goes to the clone.
    std::vector<std::pair<IZKRMaterial*, ZKURefCountedPtr<IZKRMaterial>>> clones;
    for (IZKAMaterialParamFromEntPropertyFiller const* filler : mFillers)
    {
        for (ZKURefCountedPtr<IZKRMaterial> const& material : materials)
        {
            // With two fillers and one material M, the first clones M and changes the clone; the
            // second still meets M in the list and is led to that same clone.
            auto const cloned =
                std::find_if(clones.begin(), clones.end(),
                             [&](auto const& entry) { return entry.first == material.get(); });
            ZKURefCountedPtr<IZKRMaterial> target = cloned != clones.end() ? cloned->second : material;
            if (!target || !filler->fillerIsAppropriate(entity, *target))
            {
                continue;
            }
            // Reached only for a filler that applies, so materials no filler touches stay shared.
            if (copy && cloned == clones.end())
            {
                // Without a clone the shared material is left alone.
                target = material->clone();
                if (!target)
                {
                    continue;
                }
                model->replaceMaterial(material, target);
                clones.emplace_back(material.get(), target);
            }
            filler->applyMaterialChanges(entity, *target);
        }
    }
}

ZKURefCountedPtr<IZKRModel> ZKAMaterialChangerModelCreationModifier::getModelOverride(IZKEntity&) const
{
    return nullptr;
}
