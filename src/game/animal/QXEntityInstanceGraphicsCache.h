#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/render/IZKAEntityModelCreationModifier.h"

#include <map>
#include <memory>

class QXEntityInstanceTexturesInfo;
class ZKRMorphDesc;

// The game-wide cache of per-instance graphics, keyed by instance GUID: each animal instance's own
// model with its morph description, and its generated textures. As a model creation modifier it
// gives an entity carrying a cached GUID that very model, with the instance's textures put into
// copies of its materials. Emptied between settings.
class QXEntityInstanceGraphicsCache : public IZKAEntityModelCreationModifier
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    QXEntityInstanceGraphicsCache();
    ~QXEntityInstanceGraphicsCache() override;
    QXEntityInstanceGraphicsCache(QXEntityInstanceGraphicsCache const&) = delete;
    QXEntityInstanceGraphicsCache& operator=(QXEntityInstanceGraphicsCache const&) = delete;

    // Stores the model and its morph description (may be null) under the GUID, replacing what the
    // GUID had. The description belongs to the morph instance in the model's meshes, so it lives as
    // long as the cached model. GUID 0 is no instance and stores nothing.
    void saveModel(unsigned int guid, ZKURefCountedPtr<IZKRModel> model, ZKRMorphDesc* morphDesc);
    // Null when the GUID has no model entry.
    ZKRMorphDesc* getMorphDesc(unsigned int guid) const;
    ZKURefCountedPtr<IZKRModel> getModel(unsigned int guid) const;
    // The GUID's textures record; a new, empty one when there is none and create is set, else null.
    QXEntityInstanceTexturesInfo* getTexture(unsigned int guid, bool create);
    QXEntityInstanceTexturesInfo const* getTexture(unsigned int guid) const;
    void clear();
    unsigned long getModelCount() const { return static_cast<unsigned long>(mModels.size()); }
    // The textures of every instance together.
    unsigned long getTextureTotal() const;

    void modifyModelForEntity(IZKEntity const& entity, ZKURefCountedPtr<IZKRModel> const& model,
                              bool copy) const override;
    ZKURefCountedPtr<IZKRModel> getModelOverride(IZKEntity& entity) const override;

private:
    struct InstanceModelInfo
    {
        ZKURefCountedPtr<IZKRModel> model;
        ZKRMorphDesc* morphDesc = nullptr;
    };
    template <class V>
    using GUIDMap = std::map<unsigned int, V, std::less<unsigned int>,
                             ZKAllocator<std::pair<unsigned int const, V>, kAllocBucket>>;

    GUIDMap<InstanceModelInfo> mModels;
    GUIDMap<std::unique_ptr<QXEntityInstanceTexturesInfo>> mTextures;
};
