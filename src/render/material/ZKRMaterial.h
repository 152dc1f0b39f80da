#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialParam.h"

#include <vector>

class IZKRMaterialTranslator;
class ZKRMaterialUVScroller;
class ZKUTimekeeper;
class ZKUpdateablesSet;

// The ordinary material: one effect, one block of values laid out as the effect's, a parameter per
// semantic that the effect or its translator knows, and a texture per slot of the effect. Every
// material of one effect has the same parameter list, so a handle found on one is valid on all.
class ZKRMaterial : public IZKRMaterial
{
public:
    ZKRMaterial(ZKUResourceName const& name, ZKUTimekeeper const& time, ZKUpdateablesSet& updateables);
    ~ZKRMaterial() override;
    ZKRMaterial& operator=(ZKRMaterial const&) = delete;

    // Builds the block, parameters, texture slots and sort flags on the effect.
    void setEffect(ZKURefCountedPtr<ZKREffect> const& effect);
    void initializeMaterialParams();
    void setName(ZKStringToken const& name) { mName = name; }
    ZKStringToken const& getName() const { return mName; }
    // Taken only when the effect has a "SortPriority" parameter.
    void setSortPriority(float priority);
    void setSortByDistance(bool sort) { mSortByDistance = sort; }
    // The parameters of semantics "AlphaBlendEnable" and "SortPriority"; null without one.
    IZKRMaterialParam const* getAlphaBlendParam() const { return mpAlphaBlend; }
    IZKRMaterialParam const* getSortPriorityParam() const { return mpSortPriorityParam; }

    unsigned int getResourceSize() const override { return mBlock.size; }
    void postLoad() override;
    // Made by postLoad when a channel scrolls; null otherwise.
    ZKRMaterialUVScroller const* getUVScroller() const { return mpUVScroller; }
    IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const override;
    unsigned int getParamHandle(RALEffectSemantic const& semantic) const override;
    IZKRMaterialParam* getParamByHandle(unsigned int handle) const override;
    unsigned int numParams() const override { return static_cast<unsigned int>(mParams.size()); }
    void copyTextureIntoMaterial(IZKRMaterial& target, unsigned int targetSlot,
                                 unsigned int index) const override;
    bool setTextureParam(unsigned int slot, IZKRTexture const* texture) override;
    unsigned int numTextures() const override;
    RALEffectTextureInfo const* getTextureInfo(unsigned int index) const override;
    unsigned int getTextureHandle(ZKString const& name) const override;
    IZKRTexture const* getTexture(unsigned int slot) const override;
    ZKURefCountedPtr<IZKRMaterial> getModeMaterial(unsigned int mode) const override;
    void setModeMaterial(unsigned int mode, IZKRMaterial* material) override;
    ZKRMaterialModeCB* getModeCB(ZKUUniqueID& ids) override;
    ZKURefCountedPtr<IZKRMaterial> clone() const override;
    bool noRender() const override;
    bool hasAlpha() const override;
    ZKREffect* getEffect() const override { return mpEffect.get(); }
    void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) override;
    bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group, ZKUTransform const* transform) override;
    void pushParamsToEffect() override;
    bool getSortByDistance() const override { return mSortByDistance; }
    bool getSortByPolygonDistance() const override { return mSortByDistance && mSortByPolygonDistance; }
    float getSortPriority() const override { return mSortPriority; }
    unsigned int getNumSubMaterials() const override { return 1; }
    IZKRMaterial* getSubMaterial(unsigned int) override { return this; }
    unsigned int getSubMaterialSlotIndex(unsigned int) const override { return 1; }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using ParamList = std::vector<ZKRMaterialParam, ZKAllocator<ZKRMaterialParam, kAllocBucket>>;
    using ModeMaterials = std::vector<ZKURefCountedPtr<IZKRMaterial>,
                                      ZKAllocator<ZKURefCountedPtr<IZKRMaterial>, kAllocBucket>>;

    // For clone: the source's values, textures, flags and modes over parameters of its own.
    ZKRMaterial(ZKRMaterial const& source);

    void bindBlock();
    // The parameter's value as one 32-bit word is not zero.
    static bool isSet(IZKRMaterialParam const* param);
    void detachEffect();

    ZKURefCountedPtr<ZKREffect> mpEffect;
    ZKStringToken mName;
    ZKREffect::ParamBytes mBytes;
    ZKRMaterialParamDataBlock mBlock;
    // The translator the parameters write through, kept while they live.
    ZKURefCountedPtr<IZKRMaterialTranslator> mpTranslator;
    ParamList mParams;
    ZKREffect::TextureList mTextures;
    unsigned int mTextureSlotCount = 0;
    IZKRMaterialParam* mpAlphaBlend = nullptr;
    IZKRMaterialParam* mpSortPriorityParam = nullptr;
    float mSortPriority = 0.0f;
    ModeMaterials mModeMaterials;
    ZKRMaterialModeCB* mpModeCB = nullptr;
    bool mModeCBMade = false;
    ZKRMaterialUVScroller* mpUVScroller = nullptr;
    ZKUTimekeeper const& mTime;
    ZKUpdateablesSet& mUpdateables;
    bool mSortByDistance = false;
    bool mSortByPolygonDistance = false;
};
