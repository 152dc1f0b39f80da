#pragma once
#include "input/IZKTouch.h"

class IIALInputState;

// Fires when the remote moves away from the screen by more than a minimum, measured from the
// nearest it came since the pointer became valid. Writes nothing.
class ZKPullAwayFromScreenTouch : public IZKTouch
{
public:
    ZKPullAwayFromScreenTouch(IIALInputState const& input, float minDistanceIncrease);

    void reset() override { mStarted = false; }
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;

private:
    IIALInputState const& mInput;
    float mMinDistanceIncrease;
    float mStartDistance = 0.0f;
    bool mStarted = false;
};
