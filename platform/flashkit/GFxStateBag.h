#pragma once
#include "flashkit/GFxState.h"

// The states installed on a loader, definition or view, one slot per state type.
class GFxStateBag
{
public:
    // A state of another type than the slot's, or a type out of range, is ignored.
    void SetState(GFxState::StateType type, GFxState* state);
    GFxState* GetState(GFxState::StateType type) const;
    template <class T> T* Get(GFxState::StateType type) const { return static_cast<T*>(GetState(type)); }
    // Fills the slots this bag leaves empty from another bag.
    void InheritFrom(GFxStateBag const& other);

private:
    GPtr<GFxState> mStates[GFxState::State_Count];
};
