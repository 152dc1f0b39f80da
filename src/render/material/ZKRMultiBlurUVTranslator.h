#pragma once
#include "render/material/ZKRBlurUVTranslator.h"

// Writes seven matrices sampling a row of seven texels, horizontal and vertical on alternate
// applications, so two applications blur both ways. The value is not used.
class ZKRMultiBlurUVTranslator : public ZKRBlurUVTranslator
{
public:
    static constexpr unsigned int kNumTaps = 7;

    ZKRMultiBlurUVTranslator() : ZKRBlurUVTranslator(1.0f) {}

    // Flips the direction for the next application.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // Starts horizontal again.
    IZKRParamTranslator* clone() const override;

    bool isHorizontal() const { return mHorizontal; }

private:
    mutable bool mHorizontal = true;
};
