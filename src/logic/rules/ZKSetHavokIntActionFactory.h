#pragma once
#include "logic/rules/IZKActionFactory.h"

// Sets the graph int "VariableToSet" (default "zero") of the description's entity to "VarValueInt"
// (default -1), or adds it with "AddValueToCurrent".
class ZKSetHavokIntActionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
