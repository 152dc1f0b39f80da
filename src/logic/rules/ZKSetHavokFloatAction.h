#pragma once
#include "logic/rules/ZKBehaviorGraphAction.h"
#include "logic/rules/ZKFloatActionValue.h"
#include "logic/rules/ZKVariableTableRef.h"

class ZKUTimekeeper;

// Sets a float variable of the graph to the value, or, per second of frame time, adds to it and
// keeps the sum within the bounds. Named values come from the variable table while it lives.
class ZKSetHavokFloatAction final : public ZKBehaviorGraphAction
{
public:
    ZKSetHavokFloatAction(ZKUTimekeeper const& time, IZKPropertyMap* table,
                          ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& name,
                          ZKFloatActionValue const& value);

private:
    void act(IZKBehaviorComponent& graph, ZKStringToken const& name) override;

    ZKUTimekeeper const& mTime;
    ZKVariableTableRef mTable;
    ZKFloatActionValue mValue;
};
