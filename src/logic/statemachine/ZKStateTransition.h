/*
 * Ties a target state's identifier to a comparison: evaluate asks the comparison, and getStateID
 * names the state to go to when it holds.
 */
#pragma once
#include "logic/statemachine/IZKStateTransition.h"

class IZKComparison;

// A transition taken when its comparison holds; it owns the comparison.
class ZKStateTransition final : public IZKStateTransition
{
public:
    ZKStateTransition(ZKIdentifier const& target, IZKComparison* comparison)
        : mTarget(target), mComparison(comparison)
    {
    }
    // A copy would delete the same comparison twice.
    ZKStateTransition(ZKStateTransition const&) = delete;
    ZKStateTransition& operator=(ZKStateTransition const&) = delete;
    ~ZKStateTransition() override;

    bool evaluate() override;
    ZKIdentifier const& getStateID() const override { return mTarget; }
    void reset() override;

private:
    ZKIdentifier mTarget;
    // Must not be null: evaluate and reset call it unchecked.
    IZKComparison* mComparison;
};
