/*
 * Plays one of several child generators and moves between them when events arrive. An event is
 * matched to a transition, which makes the target state current at once and then shows the change
 * through a transition effect, a timed blend or a plain cut. Update moves the blend on or asks the
 * effect whether it is done, getChildren names the generators that are needed now, and generate
 * combines their outputs. These methods share m_active, m_transitionActive and m_activeTransition,
 * and the last is read only while a transition is active.
 */
#include "behaviour/hkbStateMachine.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "behaviour/hkbTransitionEffect.h"

#include <utility>

hkbStateMachine::~hkbStateMachine()
{
    for (StateInfo& state : m_states)
    {
        // Gives back the references taken by addState, which refuses a null generator, so none is
        // checked for here.
        state.m_generator->removeReference();
        removeTransitionReferences(state.m_transitions);
    }
    removeTransitionReferences(m_wildcardTransitions);
}

void hkbStateMachine::addTransitionReferences(std::vector<TransitionInfo> const& transitions)
{
    for (TransitionInfo const& transition : transitions)
        if (transition.m_transition)
            transition.m_transition->addReference();
}

void hkbStateMachine::removeTransitionReferences(std::vector<TransitionInfo> const& transitions)
{
    for (TransitionInfo const& transition : transitions)
        if (transition.m_transition)
            transition.m_transition->removeReference();
}

bool hkbStateMachine::addState(StateInfo state)
{
    // State ids are unique because findState returns the first match, which would leave a second
    // state with the same id out of reach. A refused state takes no references.
    if (!state.m_generator || findState(state.m_stateId))
        return false;
    // The references are taken before the push, since the state is moved from there.
    state.m_generator->addReference();
    addTransitionReferences(state.m_transitions);
    m_states.push_back(std::move(state));
    return true;
}

void hkbStateMachine::addWildcardTransition(TransitionInfo const& transition)
{
    if (transition.m_transition)
        transition.m_transition->addReference();
    m_wildcardTransitions.push_back(transition);
}

hkbStateMachine* hkbStateMachine::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new hkbStateMachine();
    copy->m_startStateId = m_startStateId;
    // The copy is filled through addState and addWildcardTransition so that it takes its own
    // references. A state whose generator has no clone is refused there and is missing from the
    // copy. Whether the machine is active and any running transition are not carried over.
    for (StateInfo const& state : m_states)
        copy->addState({state.m_stateId, state.m_name, map.getClone(state.m_generator), cloneTransitions(state.m_transitions, map)});
    for (TransitionInfo const& transition : cloneTransitions(m_wildcardTransitions, map))
        copy->addWildcardTransition(transition);
    return copy;
}

std::vector<hkbStateMachine::TransitionInfo> hkbStateMachine::cloneTransitions(
    std::vector<TransitionInfo> const& transitions, hkbNodeCloneMap& map)
{
    std::vector<TransitionInfo> copies = transitions;
    // These copies hold plain pointers without references; the add methods take them when the
    // copies are stored.
    for (TransitionInfo& copy : copies)
        copy.m_transition = map.getClone(copy.m_transition);
    return copies;
}

hkbStateMachine::StateInfo const* hkbStateMachine::findState(hkInt32 stateId) const
{
    for (StateInfo const& state : m_states)
        if (state.m_stateId == stateId)
            return &state;
    return nullptr;
}

hkbStateMachine::StateInfo* hkbStateMachine::findMutableState(hkInt32 stateId)
{
    return const_cast<StateInfo*>(findState(stateId));
}

bool hkbStateMachine::isValid(char const*& errorString) const
{
    // A valid machine sets errorString to null. Otherwise it points to a string literal, which the
    // caller must not free.
    errorString = findInvalidity();
    return errorString == nullptr;
}

char const* hkbStateMachine::findInvalidity() const
{
    if (!findState(m_startStateId))
        return "state machine's start state is not one of its states";
    for (StateInfo const& state : m_states)
        for (TransitionInfo const& transition : state.m_transitions)
            if (!findState(transition.m_toStateId))
                return "state machine's transition leads to no state";
    for (TransitionInfo const& transition : m_wildcardTransitions)
        if (!findState(transition.m_toStateId))
            return "state machine's wildcard transition leads to no state";
    return nullptr;
}

void hkbStateMachine::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_transitionActive = false;
    m_currentStateId = m_startStateId;
    // An unknown start state leaves the machine inactive, and the other methods then do nothing or
    // report no active children. While m_active is true the current state is known to exist, which
    // is why its lookup is used without a null check elsewhere.
    m_active = findState(m_currentStateId) != nullptr;
}

void hkbStateMachine::deactivate(hkbContext const& context)
{
    static_cast<void>(context);
    m_transitionActive = false;
    m_active = false;
}

hkbStateMachine::TransitionInfo const* hkbStateMachine::findTransition(hkInt32 eventId) const
{
    // The current state's own transitions come before the wildcards, and within each list the
    // first one added wins. If both lists answer event 5, the state's own transition is taken.
    StateInfo const* current = findState(m_currentStateId);
    for (TransitionInfo const& transition : current->m_transitions)
        if (transition.m_eventId == eventId)
            return &transition;
    for (TransitionInfo const& transition : m_wildcardTransitions)
        if (transition.m_eventId == eventId)
            return &transition;
    return nullptr;
}

void hkbStateMachine::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (!m_active)
        return;
    TransitionInfo const* transition = findTransition(event.getId());
    // startTransition dereferences the target state, so a transition that leads nowhere is dropped
    // here and the current state stays.
    if (transition && findState(transition->m_toStateId))
        startTransition(context, *transition);
}

void hkbStateMachine::startTransition(hkbContext const& context, TransitionInfo const& transition)
{
    // An interrupted transition's old state simply drops out of the active nodes. Its effect stays
    // active when the new transition runs the same one, so that effect starts over.
    hkbTransitionEffect* const interrupted = m_transitionActive ? m_activeTransition.m_transitionEffect : nullptr;
    // The interrupted effect has to be read before this call, which clears the flag it depends on.
    endTransition();
    StateInfo* from = findMutableState(m_currentStateId);
    StateInfo* to = findMutableState(transition.m_toStateId);
    // The target becomes current at the start of the transition, not at its end. An event that
    // arrives during the blend is therefore matched against the new state's transitions.
    m_currentStateId = to->m_stateId;
    if (hkbTransitionEffect* effect = transition.m_transition)
    {
        effect->setFromGenerator(from->m_generator);
        effect->setToGenerator(to->m_generator);
        // With an effect the elapsed time is not advanced; update waits for the effect's isDone
        // instead.
        m_activeTransition = {from->m_stateId, to->m_stateId, 0.0f, transition.m_blendTime, effect};
        m_transitionActive = true;
        if (effect == interrupted && context.m_behavior)
            context.m_behavior->requestReset(effect);
        return;
    }
    // Without an effect, a missing, negative or NaN blend time means a cut, and so does a
    // transition from a state to itself. That last case asks for a reset, since the generator
    // would otherwise just play on. Past this point the duration is above zero, so generate can
    // divide by it.
    if (from == to || !(transition.m_blendTime > 0.0f))
    {
        if (from == to && context.m_behavior)
            context.m_behavior->requestReset(to->m_generator);
        return;
    }
    m_activeTransition = {from->m_stateId, to->m_stateId, 0.0f, transition.m_blendTime, nullptr};
    m_transitionActive = true;
}

void hkbStateMachine::endTransition()
{
    m_transitionActive = false;
}

void hkbStateMachine::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    static_cast<void>(queue);
    if (!m_active || !m_transitionActive)
        return;
    if (m_activeTransition.m_transitionEffect)
    {
        if (m_activeTransition.m_transitionEffect->isDone())
            endTransition();
        return;
    }
    m_activeTransition.m_elapsed += timestep;
    // With a blend time of 0.25 and steps of 0.125, the first update leaves the blend at one half
    // and the second ends it. Ending at equality keeps the fraction used by generate below 1.
    if (m_activeTransition.m_elapsed >= m_activeTransition.m_duration)
        endTransition();
}

void hkbStateMachine::getChildren(int flags, ChildrenInfo& info) const
{
    if (!(flags & FLAG_ACTIVE_ONLY))
    {
        for (StateInfo const& state : m_states)
            info.add(state.m_generator);
        return;
    }
    if (!m_active)
        return;
    if (m_transitionActive && m_activeTransition.m_transitionEffect)
    {
        // The effect stands in for both states, having been given their generators when the
        // transition started.
        info.add(m_activeTransition.m_transitionEffect);
        return;
    }
    // The order matters because generate reads the outputs by position: during a timed blend the
    // old state is 0 and the current one 1. Without a transition the current state is 0.
    if (m_transitionActive)
        info.add(findState(m_activeTransition.m_fromStateId)->m_generator);
    info.add(findState(m_currentStateId)->m_generator);
}

void hkbStateMachine::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                               hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    if (!m_active)
        return;
    hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
    // The blend weight is the part of the blend time that has passed, so 0.125 of 0.5 gives 0.25.
    // With an effect there is a single child output, and copying it is enough.
    if (m_transitionActive && !m_activeTransition.m_transitionEffect)
        hkbGeneratorOutputUtils::blendOutputs(output, *childOutputs[1],
                                              m_activeTransition.m_elapsed / m_activeTransition.m_duration);
}

void hkbStateMachine::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    if (!m_active)
        return;
    // During a timed blend the sync information already comes from the new state, while an effect
    // reports its own.
    hkbGenerator const* shown = m_transitionActive && m_activeTransition.m_transitionEffect
                                    ? m_activeTransition.m_transitionEffect
                                    : findState(m_currentStateId)->m_generator;
    m_syncInfo = shown->getSyncInfo();
}
