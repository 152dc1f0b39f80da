#pragma once
#include "entity/selection/ZKFadeMaterialOp.h"

// Puts a changed copy in place of each material: its tint faded as the fade operation would, and,
// when the fade replaces alpha, alpha blending on ("alphaBlendEnable" 1, "SrcBlend" 5, "DestBlend"
// 6, blend factors the device's effect data maps) and alpha testing off ("alphaTestEnable" 0).
// Parameters the material lacks are skipped.
class ZKFadeSetupMaterialOp : public ZKFadeMaterialOp
{
public:
    explicit ZKFadeSetupMaterialOp(ZKFadeMaterialOp const& fade)
        : ZKFadeMaterialOp(fade.getAlpha(), fade.getBlendMode())
    {
    }

    // The material itself, unchanged, when no copy can be made.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;

private:
    static void enableAlphaBlending(IZKRMaterial& material);
    static void disableAlphaTesting(IZKRMaterial& material);
};
