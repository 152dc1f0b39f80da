#pragma once
#include "core/string/ZKString.h"
#include "entity/render/IZKViewRenderer.h"
#include "entity/render/ZKAMaterialChangerModelCreationModifier.h"
#include "entity/render/ZKAMaterialTextureParamFromEntPropertyFiller.h"
#include "entity/render/ZKEntityModelCreator.h"
#include "render/model/ZKRHiddenMeshListener.h"
#include "render/model/ZKRHiddenMeshMgr.h"

class IZKAEntityModelCreationModifier;
class IZKErrorHandler;
class IZKUResourceManager;
class ZKEntityMeshTransformModifier;
class ZKViewRendererModel;

// The view renderer of the program: the entities in view and their render models (the view
// renderer model), the hidden mesh types pushed to them, and how their models are made: cloned,
// with the entity's "DirtyTexture" put into every material's "BlendAlphaMap", then changed by the
// owner's modifier.
class ZKViewRenderer : public IZKViewRenderer
{
public:
    // ownerModifier (not owned) may be null.
    ZKViewRenderer(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                   IZKAEntityModelCreationModifier const* ownerModifier,
                   ZKEntityMeshTransformModifier& meshModifiers, IZKErrorHandler& errors);
    ~ZKViewRenderer() override;
    ZKViewRenderer(ZKViewRenderer const&) = delete;
    ZKViewRenderer& operator=(ZKViewRenderer const&) = delete;

    void collectGeometry(int frameId, ZKRProcessMap& map, Groups groups, Entities const* ignore) override;
    void collectGeometry(Entities entities, int frameId, ZKRProcessMap& map) override;
    IZKEntityRenderer* getRendererForEntity(IZKEntity const& entity) override;
    IZKEntity* getMeshOwner(ZKRModelMesh& mesh) override;

    ZKViewRendererModel& getModel() const { return *mpModel; }

private:
    ZKRHiddenMeshMgr mHiddenMeshes;
    ZKRHiddenMeshListener mHiddenMeshListener;
    ZKString mTextureParamName;
    ZKEntityModelCreator mModelCreator;
    ZKAMaterialChangerModelCreationModifier mMaterialChanger;
    ZKAMaterialTextureParamFromEntPropertyFiller mDirtTextureFiller;
    ZKViewRendererModel* mpModel;
};
