#pragma once
#include "behaviour/hkbGenerator.h"

#include <string>
#include <vector>

// Runs one state's generator at a time. An event that a transition of the current state names, or
// a wildcard transition (one taken from any state), moves to the transition's state, blending from
// the old state's pose to the new one's over the transition's blend time. A transition to the
// current state restarts it.
class hkbStateMachine : public hkbGenerator
{
public:
    struct TransitionInfo
    {
        hkInt32 m_eventId = -1;
        hkInt32 m_toStateId = 0;
        hkReal m_blendTime = 0.0f;
    };

    struct StateInfo
    {
        hkInt32 m_stateId = 0;
        std::string m_name;
        hkbGenerator* m_generator = nullptr;
        std::vector<TransitionInfo> m_transitions;
    };

    // The transition under way: its states and how far its blend has come.
    struct ActiveTransitionInfo
    {
        hkInt32 m_fromStateId = 0;
        hkInt32 m_toStateId = 0;
        hkReal m_elapsed = 0.0f;
        hkReal m_duration = 0.0f;
    };

    hkbStateMachine() = default;
    ~hkbStateMachine() override;

    // Takes a reference to the state's generator. False when the id is taken or the generator null.
    bool addState(StateInfo state);
    void addWildcardTransition(TransitionInfo const& transition) { m_wildcardTransitions.push_back(transition); }
    int getNumStates() const { return static_cast<int>(m_states.size()); }
    StateInfo const* findState(hkInt32 stateId) const;

    hkInt32 m_startStateId = 0;
    hkInt32 getCurrentStateId() const { return m_currentStateId; }
    bool isTransitionActive() const { return m_transitionActive; }
    ActiveTransitionInfo const& getActiveTransition() const { return m_activeTransition; }

    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void deactivate(hkbContext const& context) override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    // With a transition under way, childOutputs are the old state's output then the new one's.
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    char const* isValid() const override;

private:
    StateInfo* findMutableState(hkInt32 stateId);
    TransitionInfo const* findTransition(hkInt32 eventId) const;
    void startTransition(hkbContext const& context, TransitionInfo const& transition);
    void endTransition(hkbContext const& context);

    std::vector<StateInfo> m_states;
    std::vector<TransitionInfo> m_wildcardTransitions;
    hkInt32 m_currentStateId = 0;
    bool m_active = false;
    bool m_transitionActive = false;
    ActiveTransitionInfo m_activeTransition;
};
