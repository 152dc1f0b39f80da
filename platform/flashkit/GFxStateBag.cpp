/*
 * Keeps a counted reference for each installed state in an array indexed by the state type itself,
 * so slot 0 (State_None) stays empty. InheritFrom makes another bag a fallback without replacing
 * what this bag already has.
 */
#include "flashkit/GFxStateBag.h"

void GFxStateBag::SetState(GFxState::StateType type, GFxState* state)
{
    if (type <= GFxState::State_None || type >= GFxState::State_Count)
    {
        return;
    }
    if (state != nullptr && state->GetStateType() != type)
    {
        return;
    }
    // A null state gets past the type test and so empties the slot.
    mStates[type] = GPtr<GFxState>(state);
}

GFxState* GFxStateBag::GetState(GFxState::StateType type) const
{
    if (type <= GFxState::State_None || type >= GFxState::State_Count)
    {
        return nullptr;
    }
    return mStates[type].GetPtr();
}

void GFxStateBag::InheritFrom(GFxStateBag const& other)
{
    for (int type = GFxState::State_None + 1; type < GFxState::State_Count; ++type)
    {
        if (!mStates[type])
        {
            mStates[type] = other.mStates[type];
        }
    }
}
