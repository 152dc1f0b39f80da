#pragma once
#include "logic/rules/IZKActionFactory.h"

// Sets the graph bool "VariableToSet" (default "zero") of the description's entity to "VarValueBool".
class ZKSetHavokBoolActionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
