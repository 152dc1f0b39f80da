#pragma once
#include "logic/rules/ZKSetDynamicValueActionFactory.h"

// Sets the variable to "VarValueBool" (default false).
class ZKSetDynamicBoolActionFactory final : public ZKSetDynamicValueActionFactory<bool>
{
public:
    ZKSetDynamicBoolActionFactory() : ZKSetDynamicValueActionFactory(kVarValueBoolToken, false) {}
};
