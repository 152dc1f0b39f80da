#pragma once
#include "core/string/ZKString.h"
#include "soundkit/AkPluginTypes.h"

// One kit plug-in to register at start-up; the company id given to the kit is always 0.
struct WwiseEffectRegisterData
{
    void setValues(ZKString const& effectName, AkPluginType effectType, unsigned long effectId,
                   AkCreatePluginCallback effectCreate, AkCreateParamCallback effectCreateParams)
    {
        name = effectName;
        type = effectType;
        id = effectId;
        create = effectCreate;
        createParams = effectCreateParams;
    }

    ZKString name;
    AkPluginType type = AkPluginTypeNone;
    unsigned long id = 0;
    AkCreatePluginCallback create = nullptr;
    AkCreateParamCallback createParams = nullptr;
};
