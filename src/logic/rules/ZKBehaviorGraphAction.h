#pragma once
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "logic/rules/IZKAction.h"

class IZKPropertyMap;

// Base of the actions on one named variable or event of an entity's behaviour graph. The graph is
// taken from the entity when the action is built; without one the action does nothing.
class ZKBehaviorGraphAction : public IZKAction
{
public:
    void execute() final;

    // The "BehaviorComponent" of the description's live entity; null without one.
    static ZKURefCountedPtr<IZKBehaviorComponent> readGraph(IZKPropertyMap const& description);

protected:
    ZKBehaviorGraphAction(ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKStringToken const& name)
        : mGraph(std::move(graph)), mName(name)
    {
    }

private:
    virtual void act(IZKBehaviorComponent& graph, ZKStringToken const& name) = 0;

    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    ZKStringToken mName;
};
