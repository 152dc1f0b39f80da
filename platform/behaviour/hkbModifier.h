#pragma once
#include "behaviour/hkbNode.h"
#include "behaviour/hkbVariableBindingSet.h"

struct hkbContext;
struct hkbEvent;
class hkbEventQueue;
class hkbGeneratorOutput;

// A node that changes the output of the generator below it. A disabled modifier changes nothing.
class hkbModifier : public hkbNode
{
public:
    bool m_enable = true;
    // Graph variables bound to the modifier's members; the modifier generator copies them in
    // before the modifier runs and its outputs out after.
    hkbVariableBindingSet m_variableBindings;

    virtual void activate(hkbContext const& context) { static_cast<void>(context); }
    virtual void update(hkbContext const& context, hkReal timestep);
    // The update of a modifier that raises events on the graph's queue; by default the update.
    virtual void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    virtual void handleEvent(hkbContext const& context, hkbEvent const& event);
    virtual void modify(hkbContext const& context, hkbGeneratorOutput& output) = 0;
    virtual void deactivate(hkbContext const& context) { static_cast<void>(context); }
    // False, with errorString pointing at the reason, when the node cannot run.
    virtual bool isValid(char const*& errorString) const
    {
        errorString = nullptr;
        return true;
    }
};
