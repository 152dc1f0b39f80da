/*
 * Keeps the render models of the entities in view in two linked structures: the render groups own
 * the models and give their drawing order, while the entity index finds the model of one entity
 * directly. Messages drive it: adding loads a model and enters it in both, removal takes it out of
 * both and deletes it, and the other types act on a model already there. Drawing walks the
 * requested groups or looks up listed entities one by one. Both structures must change together,
 * or the index would hand out deleted models.
 */
#include "entity/render/ZKViewRendererModel.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKEntityModelCreator.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "render/model/ZKRAddHideableMessage.h"

#include <algorithm>

namespace
{
// Holds addresses rather than values, so each id is read when the constructor or destructor runs,
// not when this array is initialized.
constexpr unsigned int const* kSubscriptions[] = {&ZKAMsg::AddEntityToView, &ZKAMsg::RemoveEntityFromView,
                                                  &ZKAMsg::EntityViewPropertiesChanged, &ZKAMsg::HideEntity,
                                                  &ZKAMsg::ShowEntity};
} // namespace

ZKViewRendererModel::ZKViewRendererModel(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                                         ZKEntityModelCreator const& modelCreator, IZKErrorHandler& errors)
    : ZKUListener(handler), mResources(resources), mModelCreator(modelCreator), mErrors(errors)
{
    for (unsigned int const* type : kSubscriptions)
    {
        handler.subscribeToMessage(*type, this);
    }
    // Sent last, when the members are built and the subscriptions made; the destructor sends the
    // same message with false.
    handler.dispatchMessage(ZKRAddHideableMessage(this, true));
}

ZKViewRendererModel::~ZKViewRendererModel()
{
    for (unsigned int const* type : kSubscriptions)
    {
        getMessageHandler().unsubscribeToMessage(*type, this);
    }
    // Deletes through the groups alone. The index holds the same pointers, so deleting through it
    // as well would free each model twice.
    for (auto& [group, models] : mRenderGroups)
    {
        for (ZKEntityRendererModel* model : models)
        {
            delete model;
        }
    }
    mRenderGroups.clear();
    mEntityIndex.clear();
    getMessageHandler().dispatchMessage(ZKRAddHideableMessage(this, false));
}

void ZKViewRendererModel::processMessage(ZKUMessage const& message)
{
    auto const* entityMessage = dynamic_cast<ZKEntityMsg const*>(&message);
    IZKEntity* const entity = entityMessage != nullptr ? entityMessage->getEntity() : nullptr;
    // Messages of another class and entity messages with a null entity end here, so the branches
    // below can dereference it.
    if (entity == nullptr)
    {
        return;
    }
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::AddEntityToView)
    {
        if (auto const* add = dynamic_cast<ZKAddEntityToViewMsg const*>(&message))
        {
            createEntityRenderer(*entity, add->getGroup());
        }
    }
    else if (type == ZKAMsg::RemoveEntityFromView)
    {
        removeEntityRenderer(*entity);
    }
    else if (ZKEntityRendererModel* const model = findModel(*entity))
    {
        // Reached only when the entity has a model, so these messages are ignored for entities not
        // in view.
        if (type == ZKAMsg::EntityViewPropertiesChanged)
        {
            mModelCreator.modifyModel(*entity, model->getModel(), false);
        }
        else if (type == ZKAMsg::HideEntity)
        {
            model->hide();
        }
        else if (type == ZKAMsg::ShowEntity)
        {
            model->show();
        }
    }
}

void ZKViewRendererModel::createEntityRenderer(IZKEntity& entity, ZKIdentifier const& group)
{
    // A second model for the same entity would be drawn but never removed.
    if (findModel(entity) != nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKRModel> model = mModelCreator.loadModelForEntity(entity, mResources);
    // Leaves before anything is filed, so the index never holds an entity without a drawable
    // model.
    if (!model || !model->canRender())
    {
        return;
    }
    auto* const renderer = new (kAllocBucketGeneral)
        ZKEntityRendererModel(getMessageHandler(), std::move(model), entity, mErrors);
    mRenderGroups[group].push_back(renderer);
    mEntityIndex[&entity] = renderer;
    // setTypesHidden reaches only the models present when it is called, so a newcomer has to be
    // given the current types here.
    renderer->hideToggleableMeshes(mHiddenTypes);
}

void ZKViewRendererModel::removeEntityRenderer(IZKEntity const& entity)
{
    ZKEntityRendererModel* const model = findModel(entity);
    if (model == nullptr)
    {
        return;
    }
    // The index does not record the group, so the groups are searched. A model is filed in just
    // one, which lets the search stop at the first match; erasing keeps the others in order.
    for (auto& [group, models] : mRenderGroups)
    {
        auto const found = std::find(models.begin(), models.end(), model);
        if (found != models.end())
        {
            models.erase(found);
            break;
        }
    }
    mEntityIndex.erase(&entity);
    delete model;
}

void ZKViewRendererModel::collectGeometry(int frameId, ZKRProcessMap& map, Groups groups,
                                          Entities const* ignore)
{
    for (ZKIdentifier const& id : groups)
    {
        // Uses find rather than the subscript operator, which would create an empty group for each
        // unknown id.
        auto const group = mRenderGroups.find(id);
        if (group == mRenderGroups.end())
        {
            continue;
        }
        for (ZKEntityRendererModel* model : group->second)
        {
            unsigned int const guid = model->getEntity().getId();
            // Compares GUIDs, not pointers: with handles for GUIDs 4 and 9 in the ignore list, the
            // model of entity 9 is skipped and that of entity 5 is drawn.
            if (ignore != nullptr &&
                std::any_of(ignore->begin(), ignore->end(),
                            [guid](ZKEntityHandle const& handle) { return handle.getGUID() == guid; }))
            {
                continue;
            }
            model->collectGeometry(frameId, map);
        }
    }
}

void ZKViewRendererModel::collectGeometry(Entities entities, int frameId, ZKRProcessMap& map)
{
    for (ZKEntityHandle const& handle : entities)
    {
        IZKEntity const* const entity = handle.getConst();
        // A handle that resolves to no entity is skipped, and the rest of the list is still drawn.
        if (entity == nullptr)
        {
            continue;
        }
        if (IZKEntityRenderer* const renderer = getRendererForEntity(*entity))
        {
            renderer->collectGeometry(frameId, map);
        }
    }
}

IZKEntityRenderer* ZKViewRendererModel::getRendererForEntity(IZKEntity const& entity)
{
    return findModel(entity);
}

IZKEntity* ZKViewRendererModel::getMeshOwner(ZKRModelMesh& mesh)
{
    for (auto const& [group, models] : mRenderGroups)
    {
        for (ZKEntityRendererModel* model : models)
        {
            // Searches model by model, so the cost grows with the number of entities in view; a
            // renderer with a null model is passed over.
            if (model->getModel() && model->getModel()->hasMesh(mesh))
            {
                return &model->getEntity();
            }
        }
    }
    return nullptr;
}

void ZKViewRendererModel::setTypesHidden(ZKRModelMesh::HiddenTypes types)
{
    // Stored before use, because createEntityRenderer applies the same types to models made later.
    mHiddenTypes = std::move(types);
    for (auto const& [group, models] : mRenderGroups)
    {
        for (ZKEntityRendererModel* model : models)
        {
            model->hideToggleableMeshes(mHiddenTypes);
        }
    }
}

ZKViewRendererModel::Models const* ZKViewRendererModel::findGroup(ZKIdentifier const& group) const
{
    auto const found = mRenderGroups.find(group);
    return found != mRenderGroups.end() ? &found->second : nullptr;
}

ZKEntityRendererModel* ZKViewRendererModel::findModel(IZKEntity const& entity) const
{
    auto const found = mEntityIndex.find(&entity);
    return found != mEntityIndex.end() ? found->second : nullptr;
}
