#pragma once
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKFloatActionValue.h"
#include "logic/rules/ZKVariableTableRef.h"

class ZKUTimekeeper;

// Sets a float variable of a variable table: to the value as read, or, adding it to the current
// value ("AddValueToCurrent") or per second of frame time, to the sum kept within the bounds. A
// missing variable counts as 0 and is created; a table that has died is left alone.
class ZKSetDynamicFloatAction final : public IZKAction
{
public:
    ZKSetDynamicFloatAction(ZKUTimekeeper const& time, IZKPropertyMap& table, ZKPropertyKey const& variable,
                            ZKFloatActionValue const& value, bool add);

    void execute() override;

private:
    ZKUTimekeeper const& mTime;
    ZKVariableTableRef mTable;
    ZKPropertyKey mVariable;
    ZKFloatActionValue mValue;
    bool mAdd;
};
