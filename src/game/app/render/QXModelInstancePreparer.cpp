/*
 * Gives one instance a model of its own and stores it in the graphics cache with its morph
 * description. The attachments preparer is asked first, and only when it returns null is the named
 * model loaded and cloned. The morph step then works on that model's meshes, so it has to run
 * before the result is cached.
 */
#include "game/app/render/QXModelInstancePreparer.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "game/animal/IQXAttachmentsInstancePreparer.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/animal/QXInstanceResourceName.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKRModel.h"
#include "resource/IZKUResourceManager.h"

QXModelInstancePreparer::QXModelInstancePreparer(QXEntityInstanceGraphicsCache& cache,
                                                 IZKUResourceManager const& resources,
                                                 IZKRMorphDescLoader& partSelectionLoader,
                                                 IQXAttachmentsInstancePreparer& attachments)
    : mCache(cache), mResources(resources), mMorphPreparer(resources, partSelectionLoader),
      mAttachments(attachments)
{
}

void QXModelInstancePreparer::prepare(IZKPropertyMap const& instanceData)
{
    ZKURefCountedPtr<IZKRModel> model = mAttachments.prepare(instanceData);
    if (!model)
    {
        model = loadModel(instanceData);
    }
    if (!model)
    {
        return;
    }
    // The morph description is a bare pointer that stays alive only through the model's meshes, so
    // it is handed to the cache together with that model.
    cacheInstanceModel(instanceData, model, mMorphPreparer.prepare(instanceData, model.get()));
}

ZKURefCountedPtr<IZKRModel> QXModelInstancePreparer::loadModel(IZKPropertyMap const& instanceData) const
{
    ZKUResourceName name;
    if (!readInstanceResourceName(instanceData, kModelNameToken, name))
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKRModel> const model =
        mResources.loadTypedConst<IZKRModel>(name, true, IZKRModel::getStaticResourceType());
    // Cloned because the loaded model is a shared const resource, while the morph step processes
    // the mesh sources of the model it is given.
    return model ? model->clone() : nullptr;
}

void QXModelInstancePreparer::cacheInstanceModel(IZKPropertyMap const& instanceData,
                                                 ZKURefCountedPtr<IZKRModel> const& model,
                                                 ZKRMorphDesc* morphDesc)
{
    unsigned int const guid = instanceData.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID);
    mCache.saveModel(guid, model, morphDesc);
}
