/*
 * Sets up how view models are made and forwards the view requests to the one model it owns. The
 * filler feeds the material changer, the changer feeds the creator, and the view renderer model
 * uses that creator for each entity added to the view.
 */
#include "entity/render/ZKViewRenderer.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/render/ZKViewRendererModel.h"
#include "property/keys/ZKPropKeys.h"

ZKViewRenderer::ZKViewRenderer(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                               IZKAEntityModelCreationModifier const* ownerModifier,
                               ZKEntityMeshTransformModifier& meshModifiers, IZKErrorHandler& errors)
    : mHiddenMeshListener(mHiddenMeshes, handler, errors), mTextureParamName("BlendAlphaMap"),
      mModelCreator(meshModifiers), mDirtTextureFiller(kDirtyTextureToken, mTextureParamName),
      mpModel(new (kAllocBucketGeneral) ZKViewRendererModel(handler, resources, mModelCreator, errors))
{
    // mpModel already holds a reference to the creator, so modifiers added here still apply to
    // entities that come later.
    mMaterialChanger.addFiller(&mDirtTextureFiller);
    mModelCreator.addModifier(&mMaterialChanger);
    if (ownerModifier != nullptr)
    {
        mModelCreator.addModifier(ownerModifier);
    }
}

ZKViewRenderer::~ZKViewRenderer()
{
    // Deleted in the body, while the creator and the hidden mesh listener still exist, because the
    // model's destructor dispatches a message.
    delete mpModel;
}

void ZKViewRenderer::collectGeometry(int frameId, ZKRProcessMap& map, Groups groups, Entities const* ignore)
{
    mpModel->collectGeometry(frameId, map, groups, ignore);
}

void ZKViewRenderer::collectGeometry(Entities entities, int frameId, ZKRProcessMap& map)
{
    mpModel->collectGeometry(entities, frameId, map);
}

IZKEntityRenderer* ZKViewRenderer::getRendererForEntity(IZKEntity const& entity)
{
    return mpModel->getRendererForEntity(entity);
}

IZKEntity* ZKViewRenderer::getMeshOwner(ZKRModelMesh& mesh)
{
    return mpModel->getMeshOwner(mesh);
}
