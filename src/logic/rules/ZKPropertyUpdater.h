#pragma once
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"

// Base of the actions that recompute one float variable of a variable table from others at each
// execution. Inputs are bound once, when built: to a variable, or to a constant when the table
// lacked the variable. Variables are looked up by key at each execution, so later changes are seen
// and a table that removes or re-types a variable while the updater lives leaves nothing dangling:
// a lost input reads as its constant, a lost target is not written. Once the table has died nothing
// is written.
class ZKPropertyUpdater : public IZKAction
{
public:
    void execute() final;

protected:
    ZKPropertyUpdater(IZKPropertyMap& table, ZKPropertyKey const& target) : mTable(&table), mTarget(target) {}

private:
    virtual float compute(IZKPropertyMap const& table) const = 0;

    ZKVariableTableRef mTable;
    ZKPropertyKey mTarget;
};
