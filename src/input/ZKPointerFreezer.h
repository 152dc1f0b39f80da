#pragma once

class IIALInputState;
class ZKPointerInterpreter;

// Nests freeze requests: the first freeze holds the pointer where it is, the last unfreeze lets
// it go. An unfreeze without a freeze is ignored.
class ZKPointerFreezer
{
public:
    ZKPointerFreezer(ZKPointerInterpreter& interpreter, IIALInputState const& state)
        : mInterpreter(interpreter), mState(state)
    {
    }

    void freezePointer();
    void unfreezePointer();
    int getFreezeCount() const { return mFreezeCount; }

private:
    ZKPointerInterpreter& mInterpreter;
    IIALInputState const& mState;
    int mFreezeCount = 0;
};
