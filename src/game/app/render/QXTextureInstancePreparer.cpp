/*
 * Turns one instance's property map into generated textures in a single pass. The descriptions are
 * first refreshed in place, then a generator set is built from them, and last the set is run into
 * the cache record found by the instance's GUID. Each stage needs the one before it, and a missing
 * result ends the pass quietly.
 */
#include "game/app/render/QXTextureInstancePreparer.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "game/animal/IQXTextureGenDescUpdater.h"
#include "game/animal/IQXTextureInstanceUpdater.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/animal/QXInstanceResourceName.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "render/material/ZKRTextureGeneratorsSet.h"
#include "render/model/ZKRPropKeys.h"

#include <memory>

QXTextureInstancePreparer::QXTextureInstancePreparer(IZKUResourceManager const& resources, IRALDevice& device,
                                                     QXEntityInstanceGraphicsCache& cache,
                                                     IQXTextureGenDescUpdater& descUpdater,
                                                     IQXTextureInstanceUpdater& textureUpdater)
    : mSetFactory(resources, device), mCache(cache), mDevice(device), mDescUpdater(descUpdater),
      mTextureUpdater(textureUpdater)
{
}

ZKURefCountedPtr<IZKPropertyVector>
QXTextureInstancePreparer::createTextureGenDescs(IZKPropertyMap const& instanceData) const
{
    ZKURefCountedPtr<IZKPropertyVector> const descriptions =
        instanceData.getPropertyVector(kTextureGenDescsToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const selections =
        instanceData.getPropertyVector(kAnimalPartSelectionListToken, nullptr);
    ZKUResourceName layout;
    // The layout is read only when both vectors exist; if any of the three is missing, the
    // descriptions are returned as they stand.
    if (descriptions && selections && readInstanceResourceName(instanceData, kEditorLayoutDataToken, layout))
    {
        mDescUpdater.update(*descriptions, layout, *selections, instanceData);
    }
    return descriptions;
}

void QXTextureInstancePreparer::prepare(IZKPropertyMap const& instanceData)
{
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = createTextureGenDescs(instanceData);
    if (!descriptions)
    {
        return;
    }
    // Built after the refresh so that it sees the updated descriptions; the set is freed on
    // return, so it lasts only for this call.
    std::unique_ptr<ZKRTextureGeneratorsSet> const set(mSetFactory.create(*descriptions));
    // The invalid GUID as default makes an absent key and a stored invalid value take the same
    // early exit, before the cache is asked for a record.
    unsigned int const guid = instanceData.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID);
    if (!set || guid == IZKUGUIDGenerator::kInvalidGUID)
    {
        return;
    }
    if (QXEntityInstanceTexturesInfo* const textures = mCache.getTexture(guid, true))
    {
        mTextureUpdater.update(*textures, mDevice, true, *set);
    }
}
