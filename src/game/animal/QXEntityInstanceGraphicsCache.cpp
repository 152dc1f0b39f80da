/*
 * Keeps graphics per animal instance and hands them out again when an entity's model is made. The
 * model map and the texture map are filled independently, so a GUID may have an entry in one and
 * not in the other. Both refuse the invalid GUID, which is also what the two model creation hooks
 * read from an entity that has none, so such an entity finds nothing. getModelOverride returns the
 * stored model, while modifyModelForEntity runs QXEntityInstanceTextureSwap over whatever model it
 * is given.
 */
#include "game/animal/QXEntityInstanceGraphicsCache.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/animal/QXEntityInstanceTextureSwap.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/IZKRModel.h"

QXEntityInstanceGraphicsCache::QXEntityInstanceGraphicsCache() = default;

QXEntityInstanceGraphicsCache::~QXEntityInstanceGraphicsCache()
{
    clear();
}

void QXEntityInstanceGraphicsCache::saveModel(unsigned int guid, ZKURefCountedPtr<IZKRModel> model,
                                              ZKRMorphDesc* morphDesc)
{
    if (guid == IZKUGUIDGenerator::kInvalidGUID)
    {
        return;
    }
    // Creates the entry on first use. Model and description are replaced together, because the
    // description points into the model stored beside it.
    InstanceModelInfo& entry = mModels[guid];
    entry.model = std::move(model);
    entry.morphDesc = morphDesc;
}

ZKRMorphDesc* QXEntityInstanceGraphicsCache::getMorphDesc(unsigned int guid) const
{
    auto const found = mModels.find(guid);
    return found != mModels.end() ? found->second.morphDesc : nullptr;
}

ZKURefCountedPtr<IZKRModel> QXEntityInstanceGraphicsCache::getModel(unsigned int guid) const
{
    auto const found = mModels.find(guid);
    return found != mModels.end() ? found->second.model : nullptr;
}

QXEntityInstanceTexturesInfo* QXEntityInstanceGraphicsCache::getTexture(unsigned int guid, bool create)
{
    auto const found = mTextures.find(guid);
    if (found != mTextures.end())
    {
        return found->second.get();
    }
    if (!create || guid == IZKUGUIDGenerator::kInvalidGUID)
    {
        return nullptr;
    }
    // The slot exists with a null pointer until the next line fills it; getTextureTotal
    // dereferences each entry without a check, so no slot may stay null.
    std::unique_ptr<QXEntityInstanceTexturesInfo>& made = mTextures[guid];
    made.reset(new (kAllocBucket) QXEntityInstanceTexturesInfo());
    return made.get();
}

QXEntityInstanceTexturesInfo const* QXEntityInstanceGraphicsCache::getTexture(unsigned int guid) const
{
    auto const found = mTextures.find(guid);
    return found != mTextures.end() ? found->second.get() : nullptr;
}

unsigned long QXEntityInstanceGraphicsCache::getTextureTotal() const
{
    unsigned long total = 0;
    for (auto const& entry : mTextures)
    {
        total += entry.second->getNumberTextures();
    }
    return total;
}

void QXEntityInstanceGraphicsCache::clear()
{
    // Destroying the texture records invalidates the raw pointers getTexture gave out. A model
    // lives on while someone else holds a reference to it.
    mModels.clear();
    mTextures.clear();
}

void QXEntityInstanceGraphicsCache::modifyModelForEntity(IZKEntity const& entity,
                                                         ZKURefCountedPtr<IZKRModel> const& model, bool) const
{
    unsigned int const guid = entity.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID);
    QXEntityInstanceTexturesInfo const* const textures = getTexture(guid);
    if (!model || textures == nullptr || textures->getNumberTextures() == 0)
    {
        return;
    }
    QXEntityInstanceTextureSwap swap(*textures);
    model->runMaterialOp(swap);
}

ZKURefCountedPtr<IZKRModel> QXEntityInstanceGraphicsCache::getModelOverride(IZKEntity& entity) const
{
    return getModel(entity.getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID));
}
