/*
 * Joins the weights of the description with the sections stored in the morph space, giving the
 * list of what to blend into one mesh section. Each described target is looked up with the mesh
 * name as the group, then by target name and section index. The sections handed out are plain
 * pointers that stay with their targets, so they must not outlive them.
 */
#include "render/model/ZKRMorphInstance.h"

#include "core/math/FloatEqual.h"
#include "core/string/ZKStringToken.h"
#include "render/model/IZKRMorphTarget.h"

#include <utility>

ZKRMorphInstance::ZKRMorphInstance(ZKURefCountedConstPtr<IZKRMorphSpace> space, IZKRMorphDesc* desc)
    : mSpace(std::move(space)), mDesc(desc)
{
}

void ZKRMorphInstance::getWeightedSections(MeshSectionInstances& out, ZKStringToken const& mesh,
                                           int section) const
{
    // Cleared before anything else, so that a null description gives an empty list and not the
    // previous result.
    out.clear();
    unsigned int const count = mDesc ? mDesc->getNumWeightedMorphTargets() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        ZKStringToken name;
        ZKStringToken baseName;
        MeshSectionInstance entry;
        mDesc->getWeightedMorphTarget(i, name, entry.weight, baseName);
        // The sign counts: a weight of -0.5 is dropped just like 0.
        if (entry.weight <= kEpsilon)
        {
            continue;
        }
        entry.section = getMorphMeshSection(mesh, name, section);
        if (entry.section == nullptr)
        {
            continue;
        }
        // The entry is new in each pass, so a target without a base section keeps a null base and
        // a base weight of 0.
        if (!baseName.empty())
        {
            entry.baseSection = getMorphMeshSection(mesh, baseName, section);
        }
        if (entry.baseSection != nullptr)
        {
            // The result can be ignored: a base that is not described leaves the weight at 0,
            // which cancels its difference in the blend.
            mDesc->getMorphTargetWeight(baseName, entry.baseWeight);
        }
        out.push_back(entry);
    }
}

ZKRMorphMeshSection const* ZKRMorphInstance::getMorphMeshSection(ZKStringToken const& group,
                                                                 ZKStringToken const& name, int section) const
{
    IZKRMorphTarget const* const target = mSpace ? mSpace->getMorphTarget(group, name) : nullptr;
    return target != nullptr ? target->getMeshSection(section) : nullptr;
}
