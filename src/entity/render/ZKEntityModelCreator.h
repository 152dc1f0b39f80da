#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKAEntityModelCreationModifier;
class IZKEntity;
class IZKRModel;
class IZKUResourceManager;
class ZKEntityMeshTransformModifier;

// Makes the render model an entity is drawn with: an override of a modifier, else a clone of the
// model its "ModelName" names, with its "MaterialOverride" material; the model's mesh transform
// modifiers join the service, and the modifiers change the model in their order.
class ZKEntityModelCreator
{
public:
    explicit ZKEntityModelCreator(ZKEntityMeshTransformModifier& meshModifiers)
        : mMeshModifiers(meshModifiers)
    {
    }

    // Not owned.
    void addModifier(IZKAEntityModelCreationModifier const* modifier) { mModifiers.push_back(modifier); }
    // Null when the entity names no model that loads.
    ZKURefCountedPtr<IZKRModel> loadModelForEntity(IZKEntity& entity,
                                                   IZKUResourceManager const& resources) const;
    // Runs every modifier on the model; copy as the modifiers take it.
    void modifyModel(IZKEntity const& entity, ZKURefCountedPtr<IZKRModel> const& model, bool copy) const;

private:
    ZKURefCountedPtr<IZKRModel> findModel(IZKEntity& entity, IZKUResourceManager const& resources) const;

    std::vector<IZKAEntityModelCreationModifier const*,
                ZKAllocator<IZKAEntityModelCreationModifier const*, kAllocBucketGeneral>>
        mModifiers;
    ZKEntityMeshTransformModifier& mMeshModifiers;
};
