/*
 * Turns an entity into the model it is drawn with. loadModelForEntity takes what findModel yields,
 * puts the override material on it, hands its mesh transform modifiers to the service and last
 * lets the creation modifiers change it. The same modifier list is walked twice, first for a
 * replacement model and then for the changes, both times in the order of adding.
 */
#include "entity/render/ZKEntityModelCreator.h"

#include "entity/IZKEntity.h"
#include "entity/render/IZKAEntityModelCreationModifier.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "property/keys/ZKPropKeys.h"
#include "render/IZKRModel.h"
#include "render/material/IZKRMaterial.h"
#include "resource/IZKUResourceManager.h"

ZKURefCountedPtr<IZKRModel>
ZKEntityModelCreator::loadModelForEntity(IZKEntity& entity, IZKUResourceManager const& resources) const
{
    ZKURefCountedPtr<IZKRModel> const model = findModel(entity, resources);
    if (!model)
    {
        return nullptr;
    }
    // The material goes on before modifyModel, so a modifier sees it and can still replace it. One
    // that does not load leaves the model's own materials.
    if (ZKUResourceName const* const name =
            entity.getPropertyPointerConst<ZKUResourceName>(kMaterialOverrideToken))
    {
        if (ZKURefCountedPtr<IZKRMaterial> const material =
                resources.loadTyped<IZKRMaterial>(*name, true, IZKRMaterial::getStaticResourceType()))
        {
            model->assignMaterial(material);
        }
    }
    IZKRModel::TransformModifiers modifiers;
    model->getMeshTransformModifiers(modifiers);
    // The non-owning call: the service does not delete these when the entity leaves the world.
    mMeshModifiers.addTransformModifiers(entity, modifiers);
    modifyModel(entity, model, true);
    return model;
}

void ZKEntityModelCreator::modifyModel(IZKEntity const& entity, ZKURefCountedPtr<IZKRModel> const& model,
                                       bool copy) const
{
    for (IZKAEntityModelCreationModifier const* modifier : mModifiers)
    {
        modifier->modifyModelForEntity(entity, model, copy);
    }
}

// Every entity gets a copy of its own of the named model.
ZKURefCountedPtr<IZKRModel> ZKEntityModelCreator::findModel(IZKEntity& entity,
                                                            IZKUResourceManager const& resources) const
{
    // The first override wins: later modifiers are not asked and the model name is not read.
    for (IZKAEntityModelCreationModifier const* modifier : mModifiers)
    {
        if (ZKURefCountedPtr<IZKRModel> model = modifier->getModelOverride(entity))
        {
            return model;
        }
    }
    ZKUResourceName const* const name = entity.getPropertyPointerConst<ZKUResourceName>(kModelNameToken);
    if (name == nullptr)
    {
        return nullptr;
    }
    // The loaded model stays const; material and modifiers touch the clone alone.
    ZKURefCountedConstPtr<IZKRModel> const shared =
        resources.loadTypedConst<IZKRModel>(*name, true, IZKRModel::getStaticResourceType());
    return shared ? shared->clone() : nullptr;
}
