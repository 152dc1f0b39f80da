#pragma once
#include "core/file/ZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSequenced.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "render/device/RALEffectSemantic.h"
#include "render/device/eFXQuality.h"
#include "render/material/ZKRMaterialCB.h"

#include <array>
#include <vector>

class IRALDevice;
class IRALEffect;
class IZKRMaterial;
class IZKRMaterialTranslator;
class IZKRTexture;
class IZKUResourceManager;
class RALEffectParamInfo;
class RALEffectTextureInfo;
class ZKRGeometryData;
class ZKString;
class ZKUTransform;
class ZKUMemSeeker;

// One effect file as the materials use it: the device effect read from the file, its default
// parameter block, look-up of parameters and texture slots by semantic, the matrices it fills
// before every draw, its own copy of the material translator its file names, and what each
// material callback writes in it, bound once. Render lists draw with it in passes: begin, then
// per pass beginPass, render for each draw and endPass, then end.
class ZKREffect : public ZKUResource, public ZKUListener, public ZKUSequenced
{
public:
    static constexpr unsigned int kNoHandle = ~0u;
    static ZKUResourceType getStaticResourceType() { return kResourceTypeFx; }

    // A material's parameter values, laid out as the effect's block.
    using ParamBytes = std::vector<unsigned char, ZKAllocator<unsigned char, static_cast<eAllocBucket>(41)>>;
    // One entry per texture slot; null for a slot without a texture.
    using TextureList =
        std::vector<ZKURefCountedConstPtr<IZKRTexture>,
                    ZKAllocator<ZKURefCountedConstPtr<IZKRTexture>, static_cast<eAllocBucket>(43)>>;

    explicit ZKREffect(ZKUResourceName const& name);
    ~ZKREffect() override;
    ZKREffect(ZKREffect const&) = delete;
    ZKREffect& operator=(ZKREffect const&) = delete;

    // Reads the effect from the file's bytes and builds everything on it; false, leaving the
    // effect disabled, when the device effect cannot be made or read or the quality is refused.
    bool init(IRALDevice& device, ZKUMemSeeker& file, eFXQuality quality, IZKUResourceManager const& manager);
    // Resets the device effect and forgets every callback binding.
    void reset();
    bool createRALEffect(IRALDevice& device);
    // False while the device is lost.
    bool setQuality(eFXQuality quality);

    // The parameter block's size (the last parameter's end) and the number of texture slots.
    void getParamDataSizes(unsigned int& blockSize, unsigned int& textureCount) const;
    // block becomes a copy of the default block, empty without parameters.
    void initParamBlock(ParamBytes& block) const { block = mDefaultBlock; }
    unsigned int getParamHandle(RALEffectSemantic const& semantic) const;
    unsigned int getNumParams() const;
    // Null for a handle that is no parameter.
    RALEffectParamInfo const* getParamInfo(unsigned int handle) const;
    unsigned int getNumTextures() const;
    RALEffectTextureInfo const* getTextureInfo(RALEffectSemantic const& semantic) const;
    RALEffectTextureInfo const* getTextureInfo(unsigned int index) const;
    bool getTextureIndex(ZKString const& name, unsigned int& index) const;
    // Null when the translator the file names could not be loaded.
    ZKURefCountedPtr<IZKRMaterialTranslator> getMaterialTranslator() const;

    // A material's whole block and textures replace the effect's current ones.
    void applyParams(unsigned char const* block, TextureList const& textures);
    void bindTextures(TextureList const& textures);

    // The number of passes; 0 for a disabled effect.
    unsigned int begin();
    void beginPass(unsigned int pass);
    // Draws the geometry with the transform (null: the current world) after the effect's matrices
    // and any written parameters reach the device.
    void render(IRALDevice& device, ZKRGeometryData* geometry, ZKUTransform const* transform);
    void endPass();
    void end();

    // Runs the group's callbacks on the material, binding each callback to this effect the first
    // time; true when one ran.
    bool runCallbacks(IZKRMaterial& material, ZKRMaterialCB::CallbackGroup& group,
                      ZKUTransform const* transform);
    // False when the callback was not bound here.
    bool removeCallback(ZKRMaterialCB::CallbackObject const* callback);

    // "DeviceLostOrReset" and "RemoveGlobalMaterialCallback".
    void processMessage(ZKUMessage const& message) override;
    unsigned int getResourceSize() const override;

    bool isDisabled() const { return mDisabled; }
    bool isAlphaSort() const { return mAlphaSort; }
    bool isPolygonAlphaSort() const { return mPolygonAlphaSort; }
    IRALEffect* getRALEffect() const { return mpRALEffect; }
    std::size_t getCachedCallbackCount() const { return mCallbacks.size(); }

    // Materials hold parameters laid out as the effect is now and bound to its translator, so the
    // effect is not read again while one is built on it.
    void attachMaterial() { ++mMaterialCount; }
    void detachMaterial() { --mMaterialCount; }
    unsigned int getMaterialCount() const { return mMaterialCount; }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using CallbackCache = std::vector<ZKRMaterialCB::CallbackWithParams,
                                      ZKAllocator<ZKRMaterialCB::CallbackWithParams, kAllocBucket>>;
    static constexpr std::size_t kMatrixCount = 11;

    unsigned int getParamDataSize() const;
    void initParamList();
    void initSortingFlags();
    void loadTranslator(IZKUResourceManager const& manager);
    void getMatrixParams();
    void updateActiveStates();
    void updateTransforms();
    void setupCallback(IZKRMaterial& material, ZKRMaterialCB::CallbackObject& callback,
                       ZKRMaterialCB::CallbackWithParams& entry) const;

    ParamBytes mDefaultBlock;
    CallbackCache mCallbacks;
    IRALEffect* mpRALEffect = nullptr;
    ZKURefCountedPtr<IZKRMaterialTranslator> mpTranslator;
    std::array<unsigned int, kMatrixCount> mMatrixHandles;
    unsigned int mMaterialCount = 0;
    bool mAlphaSort = false;
    bool mDisabled = false;
    bool mPolygonAlphaSort = false;
    bool mInPass = false;
    bool mParamsDirty = false;
    bool mDeviceStatesTouched = false;
};
