/*
 * Decides from the self-transition mode whether the to-generator must restart, and leaves the
 * restart itself to the context's behaviour graph.
 */
#include "behaviour/hkbTransitionEffect.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbContext.h"

void hkbTransitionEffect::applySelfTransitionMode(hkbContext const& context, hkbGenerator* toGenerator) const
{
    bool const reset = m_selfTransitionMode == SELF_TRANSITION_MODE_RESET ||
                       (m_selfTransitionMode == SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC &&
                        !toGenerator->getSyncInfo().m_isCyclic);
    // Without a graph in the context the generator simply carries on.
    if (reset && context.m_behavior)
        context.m_behavior->requestReset(toGenerator);
}
