#pragma once
#include "core/math/ZKUSafeHandledPtr.h"
#include "entity/IZKEntity.h"
#include "input/IZKInteractionInput.h"

class IIALInputState;
class IZKUTimekeeper;
class ZKInputCommandInterpreter;
class ZKInteractionTrigger;

// A press and release of a command within the click time, the cursor staying on one entity. Once a
// release answers, the input stays armed until the time runs out or the entity changes.
class ZKClickInput : public IZKInteractionInput
{
public:
    ZKClickInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state, ZKInteractionTrigger const& trigger,
                 int command, IZKUTimekeeper const& time, float maxClickTime);

    bool checkInputHappened() override;
    void reset();

private:
    ZKInputCommandInterpreter& mInterpreter;
    ZKInteractionTrigger const& mTrigger;
    IIALInputState const& mState;
    int mCommand;
    IZKUTimekeeper const& mTime;
    float mMaxClickTime;
    bool mClicking = false;
    float mElapsed = 0.0f;
    ZKUSafeHandledPtr<IZKEntity> mEntity;
};
