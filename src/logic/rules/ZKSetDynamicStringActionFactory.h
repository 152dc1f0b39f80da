#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/rules/ZKSetDynamicValueActionFactory.h"

// Sets the variable to the token "VarValueString" (default the empty token).
class ZKSetDynamicStringActionFactory final : public ZKSetDynamicValueActionFactory<ZKStringToken>
{
public:
    ZKSetDynamicStringActionFactory() : ZKSetDynamicValueActionFactory(kVarValueStringToken, ZKStringToken())
    {
    }
};
