#pragma once
#include "render/material/ZKRValueSetParamTranslator.h"

// A value set selected by a 32-bit word: the word is the set index.
class ZKRDwordSetParamTranslator : public ZKRValueSetParamTranslator
{
public:
    ZKRDwordSetParamTranslator() = default;

    unsigned int getSize(RALEffectSemantic const&) const override { return 4; }
    IZKRParamTranslator* clone() const override;
    // False for a value shorter than a word.
    bool getParamSetIndex(ZKRMaterialParamConstValue const& value, unsigned int& index) const override;
    // The index as a word; a buffer shorter than that gets size 0 and nothing else.
    void getValueForSetIndex(unsigned int index, ZKRMaterialParamValue& value) const override;
};
