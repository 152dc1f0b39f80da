#pragma once
#include "ai/IJVRBehaviorState.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKResettableAction;

// The actions of one graph state: run on entering it (after every action is reset), on each frame
// while in it, and on leaving it. A parent state (owned) runs first each time, its own parent
// before it.
class JVRBehaviorState final : public IJVRBehaviorState
{
public:
    using Actions = std::vector<IZKResettableAction*, ZKAllocator<IZKResettableAction*, kAllocBucketGeneral>>;

    JVRBehaviorState(ZKStringToken name, IJVRBehaviorState* parent) : mName(name), mpParent(parent) {}
    ~JVRBehaviorState() override;
    JVRBehaviorState(JVRBehaviorState const&) = delete;
    JVRBehaviorState& operator=(JVRBehaviorState const&) = delete;

    void onEnter() override;
    void onUpdate() override;
    void onExit() override;
    ZKStringToken const& getBehaviorName() const override { return mName; }

    IJVRBehaviorState* getParent() const { return mpParent; }
    Actions& getEnterActions() { return mEnter; }
    Actions& getUpdateActions() { return mUpdate; }
    Actions& getExitActions() { return mExit; }

private:
    static void run(Actions const& actions);
    static void reset(Actions const& actions);

    ZKStringToken mName;
    IJVRBehaviorState* mpParent;
    Actions mEnter;
    Actions mUpdate;
    Actions mExit;
};
