#pragma once
#include "core/memory/eAllocBucket.h"
#include "render/material/ZKRTextureGeneratorsSetFactory.h"

#include <memory>

class IRALDevice;
class IZKEntity;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKRMorphDescLoader;
class IZKViewRenderer;
class QXEntityInstanceGraphicsCache;
class QXEntityInstanceTexturesInfo;
class ZKRMorphDesc;
class ZKRTextureGeneratorsSet;
class ZKStringToken;

// Changes the look of one animal on screen, the target: scale, morph weights, texture-layer
// switches and attachments are written into its data; the costly steps (rebuilding its morph
// description, regenerating its textures) run only when asked. While icons are made its layer
// textures can be switched to their small "_256" variants, generated into a textures record of its
// own so that the cached full-size textures stay as they are. Every call without a target does
// nothing; the caller clears the target before the entity goes.
class QXAnimalVisualModifier
{
public:
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(4);
    static constexpr eAllocBucket kAllocBucketAttachmentNames = static_cast<eAllocBucket>(64);

    QXAnimalVisualModifier(QXEntityInstanceGraphicsCache& cache, IZKRMorphDescLoader const& morphs,
                           IZKViewRenderer& views, IZKUResourceManager const& resources, IRALDevice& device,
                           IZKErrorHandler& errors);
    ~QXAnimalVisualModifier();
    QXAnimalVisualModifier(QXAnimalVisualModifier const&) = delete;
    QXAnimalVisualModifier& operator=(QXAnimalVisualModifier const&) = delete;

    // Null forgets the target and turns small textures off without touching the old target.
    void setTargetAnimal(IZKEntity* entity);
    IZKEntity* getTargetAnimal() const { return mpTarget; }

    void setAnimalScale(float scale);
    // Nothing when the source has no "EntityScale".
    void matchAnimalScale(IZKPropertyMap const& source);
    // Writes the weight of the target's morph entry of that name; nothing for an empty or unknown name.
    void updateAnimalMorphData(ZKStringToken const& morph, float weight);
    // Rebuilds the morph description the target's model is drawn with from its data.
    void applyMorphChangesNow();
    // Switches the operation mask of the texture description on or off; the weight is not used.
    void updateAnimalTextureData(ZKStringToken const& texture, ZKStringToken const& mask, float weight, bool active);
    // Regenerates the target's textures into getTextureInfo(); nothing while the device is lost.
    void generateTexture();
    // Adds the name to the target's attachment list once, or removes its first entry.
    void setAttachmentState(ZKStringToken const& attachment, bool on);
    // Shows or hides the target's meshes of that name.
    void updateAttachmentVisibility(ZKStringToken const& attachment, bool visible);
    void useSmallTextures(bool on);
    bool isUsingSmallTextures() const { return mSmallTextures; }
    // The small-texture record while small textures are on, else the cache's record of the target
    // (null when it has none).
    QXEntityInstanceTexturesInfo* getTextureInfo();

    void onDeviceLost() { mDeviceLost = true; }
    void onDeviceReset(IRALDevice&) { mDeviceLost = false; }

private:
    // Puts the record's textures into copies of the target's materials.
    void updateTexturesToInfo(QXEntityInstanceTexturesInfo const& textures);
    void renameLayerTextures(bool small);

    QXEntityInstanceGraphicsCache& mCache;
    IZKRMorphDescLoader const& mMorphs;
    IZKViewRenderer& mViews;
    ZKRTextureGeneratorsSetFactory mGeneratorFactory;
    IRALDevice& mDevice;
    IZKErrorHandler& mErrors;
    IZKEntity* mpTarget = nullptr;
    std::unique_ptr<ZKRTextureGeneratorsSet> mGenerators;
    std::unique_ptr<QXEntityInstanceTexturesInfo> mSmallTextureInfo;
    ZKRMorphDesc* mpMorphDesc = nullptr;
    bool mDeviceLost = false;
    bool mSmallTextures = false;
};
