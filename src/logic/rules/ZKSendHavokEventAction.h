/*
 * Supplies only the final step of its base: the constructor hands graph and event over, and act
 * gets them back as arguments.
 */
#pragma once
#include "logic/rules/ZKBehaviorGraphAction.h"

// Sends the named event to the graph.
class ZKSendHavokEventAction final : public ZKBehaviorGraphAction
{
public:
    ZKSendHavokEventAction(ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& event)
        : ZKBehaviorGraphAction(std::move(graph), event)
    {
    }

private:
    void act(IZKBehaviorComponent& graph, ZKStringToken const& event) override { graph.addEvent(event); }
};
