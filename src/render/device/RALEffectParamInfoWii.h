#pragma once
#include "render/device/RALEffectParamInfo.h"

class RALEffectWii;

// A parameter of the console's effect: its values move as raw copies of its range of the block.
class RALEffectParamInfoWii : public RALEffectParamInfo
{
public:
    using RALEffectParamInfo::RALEffectParamInfo;

    void setDirectValue(IRALEffect& effect, unsigned char const* value) const override;
    void setMaterialValue(IRALEffect& effect, unsigned char const* materialBlock) const override;
    void getDefaultValue(IRALEffect& effect, unsigned char* block) const override;
    void updateActiveState(IRALEffect&) override {}
};
