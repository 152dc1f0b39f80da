/*
 * Holds a bool fixed at construction and writes it to the named variable of the graph that act is
 * given.
 */
#pragma once
#include "logic/rules/ZKBehaviorGraphAction.h"

// Sets a bool variable of the graph.
class ZKSetHavokBoolAction final : public ZKBehaviorGraphAction
{
public:
    ZKSetHavokBoolAction(ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& name, bool value)
        : ZKBehaviorGraphAction(std::move(graph), name), mValue(value)
    {
    }

private:
    // Gets the graph as a reference, so there is no null to test here.
    void act(IZKBehaviorComponent& graph, ZKStringToken const& name) override
    {
        graph.setVariableValueBool(name, mValue);
    }

    bool mValue;
};
