#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "game/gui/screens/QXGUIState.h"
#include "property/value/IZKPropertyMap.h"

#include <functional>
#include <map>

class IZKUMessageHandler;

// The screen flow: screens raise events, the machine announces the move ("UIStateTransition" with
// "PreviousUIState" and "NextUIState", dispatched while still in the state being left), switches
// state and hands back the action the screen carries out. It opens no screen itself.
class QXGUIStateMachine
{
public:
    static constexpr eAllocBucket kAllocBucket = QXGUIState::kAllocBucket;

    explicit QXGUIStateMachine(IZKUMessageHandler& bus);
    ~QXGUIStateMachine();
    QXGUIStateMachine(QXGUIStateMachine const&) = delete;
    QXGUIStateMachine& operator=(QXGUIStateMachine const&) = delete;

    // Takes the state; one already stored under its id is freed and replaced.
    void addState(QXGUIState const* state);
    // The state of that id, or none when it is not stored.
    void setCurrentState(QXGUIStateIDs::QXGUIStateIDTypesEnum id);
    // 0 (and nothing changes) without a current state or a transition for event.
    QXGUITransitionActions::QXGUITransitionActionTypesEnum
    doTransition(QXGUITransitionEvents::QXGUITransitionEventTypesEnum const& event);
    // kNoState without a current state.
    QXGUIStateContexts::QXGUIStateContextTypesEnum getCurrentContext() const;
    QXGUIState const* getCurrentState() const { return mpCurrent; }
    unsigned long getStateCount() const { return mStates.size(); }
    // Every stored state, in id order.
    void forEachState(std::function<void(QXGUIState const&)> const& visit) const;

private:
    using States = std::map<int, QXGUIState const*, std::less<>,
                            ZKAllocator<std::pair<int const, QXGUIState const*>, kAllocBucket>>;

    IZKUMessageHandler& mBus;
    States mStates;
    QXGUIState const* mpCurrent = nullptr;
    ZKURefCountedPtr<IZKPropertyMap> mTransitionData;
};
