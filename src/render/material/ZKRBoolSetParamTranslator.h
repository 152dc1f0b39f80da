#pragma once
#include "render/material/ZKRValueSetParamTranslator.h"

// A value set selected by a boolean: a 4-byte value selects set 1 when non-zero, else 0; a 1-byte
// value selects the set of its byte.
class ZKRBoolSetParamTranslator : public ZKRValueSetParamTranslator
{
public:
    ZKRBoolSetParamTranslator() = default;

    unsigned int getSize(RALEffectSemantic const&) const override { return 1; }
    IZKRParamTranslator* clone() const override;
    // Any other size selects set 0.
    bool getParamSetIndex(ZKRMaterialParamConstValue const& value, unsigned int& index) const override;
    // 1 or 0, as a 4-byte word or one byte after the buffer's size; other sizes get nothing.
    void getValueForSetIndex(unsigned int index, ZKRMaterialParamValue& value) const override;
};
