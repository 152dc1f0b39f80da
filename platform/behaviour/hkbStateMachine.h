#pragma once
#include "behaviour/hkbGenerator.h"

#include <string>
#include <vector>

class hkbTransitionEffect;

// Runs one state's generator at a time. An event that a transition of the current state names, or
// a wildcard transition (one taken from any state), moves to the transition's state. A transition
// with an effect runs the effect (over the old and new states' generators) until it is done;
// without one it blends from the old state's pose to the new one's over the transition's blend
// time. Without an effect a transition to the current state restarts it; with one, the effect's
// self-transition mode decides.
class hkbStateMachine : public hkbGenerator
{
public:
    struct TransitionInfo
    {
        hkInt32 m_eventId = -1;
        hkInt32 m_toStateId = 0;
        hkReal m_blendTime = 0.0f;
        // Held by the state machine once added; null: the plain blend.
        hkbTransitionEffect* m_transition = nullptr;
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
        hkbTransitionEffect* m_transitionEffect = nullptr;
    };

    hkbStateMachine() = default;
    ~hkbStateMachine() override;

    // Takes a reference to the state's generator and its transitions' effects. False when the id is
    // taken or the generator null.
    bool addState(StateInfo state);
    void addWildcardTransition(TransitionInfo const& transition);
    std::vector<TransitionInfo> const& getWildcardTransitions() const { return m_wildcardTransitions; }
    std::vector<StateInfo> const& getStates() const { return m_states; }
    int getNumStates() const { return static_cast<int>(m_states.size()); }
    StateInfo const* findState(hkInt32 stateId) const;

    hkInt32 m_startStateId = 0;
    hkInt32 getCurrentStateId() const { return m_currentStateId; }
    bool isTransitionActive() const { return m_transitionActive; }
    ActiveTransitionInfo const& getActiveTransition() const { return m_activeTransition; }

    hkbStateMachine* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    // Takes the transition that the event names; the graph hands the event on to the active states.
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void deactivate(hkbContext const& context) override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    // With a plain blend under way, childOutputs are the old state's output then the new one's.
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    StateInfo* findMutableState(hkInt32 stateId);
    TransitionInfo const* findTransition(hkInt32 eventId) const;
    void startTransition(hkbContext const& context, TransitionInfo const& transition);
    void endTransition();
    static std::vector<TransitionInfo> cloneTransitions(std::vector<TransitionInfo> const& transitions,
                                                        hkbNodeCloneMap& map);
    static void addTransitionReferences(std::vector<TransitionInfo> const& transitions);
    static void removeTransitionReferences(std::vector<TransitionInfo> const& transitions);

    std::vector<StateInfo> m_states;
    std::vector<TransitionInfo> m_wildcardTransitions;
    hkInt32 m_currentStateId = 0;
    bool m_active = false;
    bool m_transitionActive = false;
    ActiveTransitionInfo m_activeTransition;
};
