#include "behaviour/hkbStateMachine.h"

#include "behaviour/hkbEvent.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"

#include <utility>

hkbStateMachine::~hkbStateMachine()
{
    for (StateInfo& state : m_states)
        state.m_generator->removeReference();
}

bool hkbStateMachine::addState(StateInfo state)
{
    if (!state.m_generator || findState(state.m_stateId))
        return false;
    state.m_generator->addReference();
    m_states.push_back(std::move(state));
    return true;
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

char const* hkbStateMachine::isValid() const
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
    m_transitionActive = false;
    m_currentStateId = m_startStateId;
    m_active = findState(m_currentStateId) != nullptr;
    if (m_active)
        findMutableState(m_currentStateId)->m_generator->activate(context);
}

void hkbStateMachine::deactivate(hkbContext const& context)
{
    if (m_transitionActive)
        endTransition(context);
    if (m_active)
        findMutableState(m_currentStateId)->m_generator->deactivate(context);
    m_active = false;
}

hkbStateMachine::TransitionInfo const* hkbStateMachine::findTransition(hkInt32 eventId) const
{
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
    if (transition && findState(transition->m_toStateId))
    {
        startTransition(context, *transition);
        return;
    }
    findMutableState(m_currentStateId)->m_generator->handleEvent(context, event);
}

void hkbStateMachine::startTransition(hkbContext const& context, TransitionInfo const& transition)
{
    if (m_transitionActive)
        endTransition(context);
    StateInfo* from = findMutableState(m_currentStateId);
    StateInfo* to = findMutableState(transition.m_toStateId);
    m_currentStateId = to->m_stateId;
    if (from == to || !(transition.m_blendTime > 0.0f))
    {
        from->m_generator->deactivate(context);
        to->m_generator->activate(context);
        return;
    }
    to->m_generator->activate(context);
    m_activeTransition = {from->m_stateId, to->m_stateId, 0.0f, transition.m_blendTime};
    m_transitionActive = true;
}

void hkbStateMachine::endTransition(hkbContext const& context)
{
    m_transitionActive = false;
    StateInfo* from = findMutableState(m_activeTransition.m_fromStateId);
    if (from->m_generator != findState(m_currentStateId)->m_generator)
        from->m_generator->deactivate(context);
}

void hkbStateMachine::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (!m_active)
        return;
    if (m_transitionActive)
    {
        findMutableState(m_activeTransition.m_fromStateId)->m_generator->update(context, timestep, queue);
        m_activeTransition.m_elapsed += timestep;
    }
    findMutableState(m_currentStateId)->m_generator->update(context, timestep, queue);
    if (m_transitionActive && m_activeTransition.m_elapsed >= m_activeTransition.m_duration)
        endTransition(context);
}

void hkbStateMachine::getChildren(int flags, ChildrenInfo& info) const
{
    if (!(flags & FLAG_ACTIVE_ONLY))
    {
        for (StateInfo const& state : m_states)
            info.m_children.push_back(state.m_generator);
        return;
    }
    if (!m_active)
        return;
    if (m_transitionActive)
        info.m_children.push_back(findState(m_activeTransition.m_fromStateId)->m_generator);
    info.m_children.push_back(findState(m_currentStateId)->m_generator);
}

void hkbStateMachine::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                               hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    if (!m_active)
        return;
    hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
    if (m_transitionActive)
        hkbGeneratorOutputUtils::blendOutputs(output, *childOutputs[1],
                                              m_activeTransition.m_elapsed / m_activeTransition.m_duration);
}

void hkbStateMachine::updateSync(hkbContext const& context)
{
    if (!m_active)
        return;
    hkbGenerator* current = findMutableState(m_currentStateId)->m_generator;
    current->updateSync(context);
    m_syncInfo = current->getSyncInfo();
}
