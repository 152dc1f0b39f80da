#pragma once

class IIALInputState;
class IIALScreenCoordsModifier;
class ZKAWindow;
struct RALSetupInfo;

// Turns the platform's pointer positions (window pixels) into the input state's position and
// delta in render-target pixels, clamped by the screen-coordinates modifier. While captured, the
// system cursor stays centred and only its motion counts; a capture with a held position freezes
// the pointer there.
class ZKPointerInterpreter
{
public:
    ZKPointerInterpreter(ZKAWindow& window, IIALInputState& state, RALSetupInfo const& setup,
                         IIALScreenCoordsModifier const& modifier);

    // Once a frame, before the handlers read the pointer.
    void update();
    void handlePointerChange(int x, int y);
    // Counted: each capture needs its release. A release without a capture is ignored.
    void captureMouse(bool capture, bool holdPosition, int x, int y);
    int getCaptureCount() const { return mCaptureCount; }

private:
    void startCapture(bool holdPosition, int x, int y);
    void endCapture(bool holdPosition, int x, int y);

    ZKAWindow& mWindow;
    IIALInputState& mState;
    RALSetupInfo const& mSetup;
    IIALScreenCoordsModifier const& mModifier;
    int mLastX = 0;
    int mLastY = 0;
    bool mLastValid = false;
    int mCaptureCount = 0;
    bool mSkipFirstMotion = false;
    bool mFrozen = false;
    int mMotionX = 0;
    int mMotionY = 0;
};
