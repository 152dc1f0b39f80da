#pragma once
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamDataBlock.h"
#include "render/material/ZKRMaterialParamValue.h"

class IZKRParamTranslator;

// A material's parameter: its semantic over the material's block, written and read by the
// parameter translator the effect's translator gives for the semantic (which it owns).
class ZKRMaterialParam : public IZKRMaterialParam
{
public:
    ZKRMaterialParam(RALEffectSemantic const& semantic, ZKRMaterialParamDataBlock& block,
                     IZKRParamTranslator const& translator)
        : mBlock(block), mpTranslator(&translator), mSemantic(semantic)
    {
    }

    void setValue(ZKRMaterialParamConstValue const& value) override;
    void getValue(ZKRMaterialParamValue& value) const override;
    RALEffectSemantic const& getSemantic() const override { return mSemantic; }
    bool isActive() const override;
    unsigned int getSize() const override;

    // Takes other's value. Blocks of one size are of one layout: the whole block is copied and the
    // parameter takes other's translator and semantic; otherwise only this value is carried over.
    void deepCopy(ZKRMaterialParam const& other);

private:
    ZKRMaterialParamDataBlock& mBlock;
    IZKRParamTranslator const* mpTranslator;
    RALEffectSemantic mSemantic;
};
