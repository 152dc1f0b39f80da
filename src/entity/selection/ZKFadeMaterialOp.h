#pragma once
#include "render/material/IZKRMaterialOp.h"

// Changes a material's "tintColor" (four floats) in place by an alpha, as its blend mode says:
// 0 replaces the tint's alpha, 1 adds alpha to red, green and blue, 2 multiplies them by it,
// 3 multiplies them by 1 + alpha; other modes leave the tint. A material without a four-float
// tint is left alone.
class ZKFadeMaterialOp : public IZKRMaterialOp
{
public:
    enum eBlendMode
    {
        kBlendReplaceAlpha = 0,
        kBlendAdd = 1,
        kBlendMultiply = 2,
        kBlendScale = 3,
    };

    ZKFadeMaterialOp(float alpha, int blendMode) : mAlpha(alpha), mBlendMode(blendMode) {}

    // The same material, its tint changed.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;
    void setAlpha(float const& alpha) { mAlpha = alpha; }
    float getAlpha() const { return mAlpha; }
    int getBlendMode() const { return mBlendMode; }

protected:
    void changeTint(IZKRMaterial& material) const;

private:
    float mAlpha;
    int mBlendMode;
};
