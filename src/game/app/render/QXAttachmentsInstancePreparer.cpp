/*
 * Builds one instance's model with its attachment meshes. prepare reads two resource names from
 * the instance data, loads the attachment description, the scene and the shared model in that
 * order, clones the model, and has mMeshLoader add the meshes named by mNames to the clone.
 */
#include "game/app/render/QXAttachmentsInstancePreparer.h"

#include "game/animal/QXInstanceResourceName.h"
#include "property/keys/ZKPropKeys.h"
#include "render/IZKRModel.h"
#include "render/model/ZKRModelAttachmentsInfo.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/model/ZKRPropKeys.h"
#include "render/scene/ZKGHKXResource.h"
#include "resource/IZKUResourceManager.h"

// mMeshLoader is given mExtractor, so mExtractor must stay declared before it in the class.
QXAttachmentsInstancePreparer::QXAttachmentsInstancePreparer(IZKUResourceManager const& resources,
                                                             IZKGBoundingVolumesLoader const& bounds,
                                                             IZKMeshTransformModifierFactory& modifiers,
                                                             IZKErrorHandler& errors)
    : mResources(resources), mNames(resources, errors), mMeshLoader(bounds, modifiers, mExtractor, errors)
{
}

ZKURefCountedPtr<IZKRModel> QXAttachmentsInstancePreparer::prepare(IZKPropertyMap const& instanceData)
{
    ZKUResourceName attachmentsName;
    ZKUResourceName modelName;
    // The description token only has to be present; its map is not read at this point.
    if (!instanceData.getPropertyMapConst(kMeshInstanceAttachmentsDescToken, nullptr) ||
        !readInstanceResourceName(instanceData, kMeshAttachmentsToken, attachmentsName) ||
        !readInstanceResourceName(instanceData, kModelNameToken, modelName))
    {
        return nullptr;
    }
    // A load that fails leaves null, which skips the later loads and the clone; the cast of a null
    // model then gives null too, so the one check on list covers all of these cases.
    ZKURefCountedConstPtr<IZKPropertyMap> const attachments =
        mResources.loadTypedConst<IZKPropertyMap>(attachmentsName, true, kResourceTypePMap);
    ZKURefCountedConstPtr<ZKGHKXResource> const scene =
        attachments ? mResources.loadTypedConst<ZKGHKXResource>(modelName, true,
                                                                ZKGHKXResource::getStaticResourceType())
                    : nullptr;
    ZKURefCountedConstPtr<IZKRModel> const shared =
        scene ? mResources.loadTypedConst<IZKRModel>(modelName, true, IZKRModel::getStaticResourceType())
              : nullptr;
    // The instance's own copy of its model, the chosen attachment meshes added to it.
    ZKURefCountedPtr<IZKRModel> const model = shared ? shared->clone() : nullptr;
    auto* const list = dynamic_cast<ZKRModelMeshList*>(model.get());
    if (list == nullptr)
    {
        return nullptr;
    }
    ZKRModelAttachmentsInfo const info(*attachments);
    // The instance lists its family's defaults itself.
    QXAttachmentListUpdater::Names const chosen = mNames.collect(&instanceData, instanceData, instanceData);
    ZKGRenderMeshesLoader::Names const names(chosen.begin(), chosen.end());
    // list points to the same object as model, so the meshes added here are in the model that is
    // returned.
    mMeshLoader.loadAttachments(*list, modelName, scene, mResources, info, names);
    return model;
}
