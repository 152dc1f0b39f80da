#pragma once
#include "logic/rules/IZKActionFactory.h"

class ZKUTimekeeper;

// Sets the graph float "VariableToSet" (default "zero") of the description's entity; named values
// come from its "VariableTable", when it has one.
class ZKSetHavokFloatActionFactory final : public IZKActionFactory
{
public:
    explicit ZKSetHavokFloatActionFactory(ZKUTimekeeper const& time) : mTime(time) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTime;
};
