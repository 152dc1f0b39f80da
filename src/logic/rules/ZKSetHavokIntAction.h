#pragma once
#include "logic/rules/ZKBehaviorGraphAction.h"

// Sets an int variable of the graph to the value, or adds the value to it ("AddValueToCurrent");
// adding to a variable the graph cannot read changes nothing.
class ZKSetHavokIntAction final : public ZKBehaviorGraphAction
{
public:
    ZKSetHavokIntAction(ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& name, int value,
                        bool add)
        : ZKBehaviorGraphAction(std::move(graph), name), mValue(value), mAdd(add)
    {
    }

private:
    void act(IZKBehaviorComponent& graph, ZKStringToken const& name) override;

    int mValue;
    bool mAdd;
};
