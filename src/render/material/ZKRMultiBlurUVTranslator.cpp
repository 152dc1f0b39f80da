/*
 * Writes seven blur matrices per application, spaced one 256th apart around the centre, and
 * switches axis each time. The axis lives in the translator itself, so the result depends on how
 * many applications came before.
 */
#include "render/material/ZKRMultiBlurUVTranslator.h"

#include "core/memory/ZKMemoryOperators.h"

void ZKRMultiBlurUVTranslator::applyParam(RALEffectSemantic const&, ZKRMaterialParamConstValue const&,
                                          ZKRMaterialParamDataBlock const& block) const
{
    bool const horizontal = mHorizontal;
    mHorizontal = !mHorizontal;
    for (unsigned int n = 0; n < kNumTaps; ++n)
    {
        // Tap 0 gives -3/256, tap 3 gives 0 and tap 6 gives 3/256.
        float const tap = (static_cast<float>(n) - 3.0f) / 256.0f;
        writeMatrix(block, n, horizontal ? tap : 0.0f, horizontal ? 0.0f : tap);
    }
}

IZKRParamTranslator* ZKRMultiBlurUVTranslator::clone() const
{
    ZKRMultiBlurUVTranslator* const copy = new (kCloneBucket) ZKRMultiBlurUVTranslator(*this);
    if (copy != nullptr)
    {
        // The copy constructor also copied the current direction.
        copy->mHorizontal = true;
    }
    return copy;
}
