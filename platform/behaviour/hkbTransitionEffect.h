#pragma once
#include "behaviour/hkbGenerator.h"

// What a state machine runs while it changes state: a generator over the generator of the state
// being left (from) and that of the state being entered (to). Its getChildren lists to first, then
// from when it differs; the graph updates both, so the effect updates itself only. The state
// machine ends the transition once isDone.
class hkbTransitionEffect : public hkbGenerator
{
public:
    // What a transition to the state already current does to that state's generator.
    enum SelfTransitionMode
    {
        SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC = 0,
        SELF_TRANSITION_MODE_CONTINUE = 1,
        SELF_TRANSITION_MODE_RESET = 2,
        SELF_TRANSITION_MODE_BLEND = 3,
    };

    // Which of the two generators the graph's events reach during the transition.
    enum EventMode
    {
        EVENT_MODE_DEFAULT = 0,
        EVENT_MODE_PROCESS_ALL = 1,
        EVENT_MODE_IGNORE_FROM_GENERATOR = 2,
        EVENT_MODE_IGNORE_TO_GENERATOR = 3,
    };

    hkInt8 m_selfTransitionMode = SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC;
    hkInt8 m_eventMode = EVENT_MODE_DEFAULT;

    virtual bool isDone() = 0;
    virtual void setFromGenerator(hkbGenerator* fromGenerator) = 0;
    virtual void setToGenerator(hkbGenerator* toGenerator) = 0;
    virtual hkReal getFromGeneratorBlendOutTime() = 0;
    virtual hkReal getToGeneratorBlendInTime() = 0;

protected:
    // On a transition to the current state: restarts the to-generator (it and the active nodes
    // below it are deactivated and activated again) when the mode resets it, or when it continues
    // only cyclic generators and this one has no cycle.
    void applySelfTransitionMode(hkbContext const& context, hkbGenerator* toGenerator) const;
};
