#pragma once
#include "logic/rules/IZKActionFactory.h"

class ZKUTimekeeper;

// Builds a float setter of the variable "VarToSet" (default "zero") of the description's
// "VariableTable"; without a table nothing is built.
class ZKSetDynamicFloatActionFactory final : public IZKActionFactory
{
public:
    explicit ZKSetDynamicFloatActionFactory(ZKUTimekeeper const& time) : mTime(time) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTime;
};
