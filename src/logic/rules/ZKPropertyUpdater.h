#pragma once
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKVariableTableRef.h"

// Base of the actions that recompute one float variable of a variable table from others at each
// execution. Inputs are bound once, when built: to a variable's value, or to a constant when the
// table lacked the variable, so later changes of bound variables are seen. Once the table has died
// nothing is written.
class ZKPropertyUpdater : public IZKAction
{
public:
    void execute() final;

protected:
    ZKPropertyUpdater(IZKPropertyMap& table, float& target) : mTable(&table), mTarget(target) {}

private:
    virtual float compute() const = 0;

    ZKVariableTableRef mTable;
    float& mTarget;
};
