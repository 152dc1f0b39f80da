#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRMaterial.h"

#include <utility>
#include <vector>

// A list of materials by mesh slot, read from a multi-material file: a mesh takes the first
// sub-material listed for its slot. Everything else a material does is its first sub-material's;
// without sub-materials those operations give none, false or 0. The sub-materials are held counted,
// so the resource cache cannot drop one while the list lives.
class ZKRMultiMaterial : public IZKRMaterial
{
public:
    explicit ZKRMultiMaterial(ZKUResourceName const& name) : IZKRMaterial(name) {}

    // Appends the pair; several pairs may serve one slot.
    void addSubMaterial(unsigned int slot, IZKRMaterial* material);

    unsigned int getNumSubMaterials() const override
    {
        return static_cast<unsigned int>(mSubMaterials.size());
    }
    IZKRMaterial* getSubMaterial(unsigned int index) override { return mSubMaterials[index].second.get(); }
    unsigned int getSubMaterialSlotIndex(unsigned int index) const override
    {
        return mSubMaterials[index].first;
    }
    // Every sub-material's, in order.
    void postLoad() override;

    IZKRMaterialParam* getParam(RALEffectSemantic const& semantic) const override;
    unsigned int getParamHandle(RALEffectSemantic const& semantic) const override;
    IZKRMaterialParam* getParamByHandle(unsigned int handle) const override;
    unsigned int numParams() const override;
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
    // A copy of the first sub-material alone.
    ZKURefCountedPtr<IZKRMaterial> clone() const override;
    bool noRender() const override;
    bool hasAlpha() const override;
    ZKREffect* getEffect() const override;
    void apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own) override;
    bool applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group, ZKUTransform const* transform) override;
    void pushParamsToEffect() override;
    bool getSortByDistance() const override;
    bool getSortByPolygonDistance() const override;
    float getSortPriority() const override;
    bool setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data) override;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(50);
    using Entry = std::pair<unsigned int, ZKURefCountedPtr<IZKRMaterial>>;

    // The first sub-material, null without one.
    IZKRMaterial* first() const
    {
        return mSubMaterials.empty() ? nullptr : mSubMaterials.front().second.get();
    }

    std::vector<Entry, ZKAllocator<Entry, kAllocBucket>> mSubMaterials;
};
