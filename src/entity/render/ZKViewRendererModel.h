#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "entity/render/IZKViewRenderer.h"
#include "render/model/IZKRHideable.h"

#include <functional>
#include <map>
#include <vector>

class IZKErrorHandler;
class IZKUResourceManager;
class ZKEntityModelCreator;
class ZKEntityRendererModel;

// The entities in view: each has one render model, filed under the render group it was added to.
// Entities come and go by messages: "AddEntityToView", "RemoveEntityFromView",
// "EntityViewPropertiesChanged" (the model's materials are changed again, in place), "HideEntity"
// and "ShowEntity". It registers itself as hideable, so every model hides the hidden mesh types.
class ZKViewRendererModel : public IZKViewRenderer, public ZKUListener, public IZKRHideable
{
public:
    using Models =
        std::vector<ZKEntityRendererModel*, ZKAllocator<ZKEntityRendererModel*, kAllocBucketGeneral>>;

    ZKViewRendererModel(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                        ZKEntityModelCreator const& modelCreator, IZKErrorHandler& errors);
    ~ZKViewRendererModel() override;

    void collectGeometry(int frameId, ZKRProcessMap& map, Groups groups, Entities const* ignore) override;
    void collectGeometry(Entities entities, int frameId, ZKRProcessMap& map) override;
    IZKEntityRenderer* getRendererForEntity(IZKEntity const& entity) override;
    IZKEntity* getMeshOwner(ZKRModelMesh& mesh) override;
    void setTypesHidden(ZKRModelMesh::HiddenTypes types) override;
    void processMessage(ZKUMessage const& message) override;

    // Nothing when the entity has no model that can render, or is in view already.
    void createEntityRenderer(IZKEntity& entity, ZKIdentifier const& group);
    // Nothing when the entity is not in view; its group stays, even empty.
    void removeEntityRenderer(IZKEntity const& entity);
    // The models of the group in the order they came; null for a group never used.
    Models const* findGroup(ZKIdentifier const& group) const;

private:
    using RenderGroups = std::map<ZKIdentifier, Models, std::less<ZKIdentifier>,
                                  ZKAllocator<std::pair<ZKIdentifier const, Models>, kAllocBucketGeneral>>;
    using EntityIndex =
        std::map<IZKEntity const*, ZKEntityRendererModel*, std::less<IZKEntity const*>,
                 ZKAllocator<std::pair<IZKEntity const* const, ZKEntityRendererModel*>, kAllocBucketGeneral>>;

    ZKEntityRendererModel* findModel(IZKEntity const& entity) const;

    RenderGroups mRenderGroups;
    EntityIndex mEntityIndex;
    IZKUResourceManager const& mResources;
    ZKEntityModelCreator const& mModelCreator;
    IZKErrorHandler& mErrors;
    ZKRModelMesh::HiddenTypes mHiddenTypes;
};
