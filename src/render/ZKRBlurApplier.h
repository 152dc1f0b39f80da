#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/ZKRScreenGrid.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRRALTextureWrapper.h"

class IRALDevice;
class IRALTexture;
class IZKRMaterialParam;
class IZKRRenderer;
class IZKUResourceManager;

// Draws the blur texture back over the screen through the material "Materials/blurXY" on a grid
// over the viewport: the source and offset textures go into its "SourceTexture" and
// "OffsetTexture" slots, the blur offset into "UVOffset" and the strength into "WiiBlurStrength".
// Without that material, or one lacking any of them, it is invalid and draws nothing.
class ZKRBlurApplier
{
public:
    ZKRBlurApplier(IZKRRenderer& renderer, IZKUResourceManager const& resources, float blurX, float blurY);
    virtual ~ZKRBlurApplier();
    ZKRBlurApplier(ZKRBlurApplier const&) = delete;
    ZKRBlurApplier& operator=(ZKRBlurApplier const&) = delete;

    bool setup(IZKRRenderer& renderer, IZKUResourceManager const& resources);
    // The grid over the renderer's viewport.
    bool setupScreenGrid(IZKRRenderer& renderer);
    bool valid() const;
    // False without material, slot or wrapper. The size is not used.
    bool setTexture(IRALTexture* texture, unsigned int width, unsigned int height);
    bool setOffsetTexture(IRALTexture* texture, unsigned int width, unsigned int height);
    // Reaches the material at the next draw.
    void setBlurX(float x);
    void updateMaterialIfDirty();
    // Reaches the material at once: (s, s, s, s).
    void updateBlurStrength(float strength) const;
    // False, drawing nothing, when invalid.
    bool submit(IRALDevice& device);
    // Lets the material and textures go.
    void destroy();

    // Null when "Materials/blurXY" did not load or set up.
    IZKRMaterial const* getMaterial() const { return mpMaterial.get(); }
    float getBlurX() const { return mBlurX; }
    float getBlurY() const { return mBlurY; }

private:
    static bool setSlot(IZKRMaterial* material, unsigned int slot, ZKRRALTextureWrapper* wrapper,
                        IRALTexture* texture);

    float mBlurX;
    float mBlurY;
    bool mMaterialDirty = true;
    ZKURefCountedPtr<IZKRMaterial> mpMaterial;
    unsigned int mSourceSlot = IZKRMaterial::kNoHandle;
    unsigned int mOffsetSlot = IZKRMaterial::kNoHandle;
    IZKRMaterialParam* mpUVOffset = nullptr;
    IZKRMaterialParam* mpStrength = nullptr;
    ZKURefCountedPtr<ZKRRALTextureWrapper> mpSource;
    ZKURefCountedPtr<ZKRRALTextureWrapper> mpOffset;
    ZKRScreenGrid mGrid;
};
