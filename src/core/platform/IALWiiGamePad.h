#pragma once
#include "core/platform/IALButton.h"

class IIALInputState;
class IPALInputEventListener;
class WALWindow;

// One remote channel: each poll reads the channel's samples and reports what changed against the
// player's input state to the player's input-event listener. A pointer held still is reported again
// on polls that bring no sample, mapped to the window as it is then.
class IALWiiGamePad
{
public:
    static constexpr int kNumChannels = 4;
    // Connection states, as the remote library answers a probe.
    static constexpr int kConnected = 0;
    static constexpr int kNoRemote = -1;
    static constexpr int kBusy = -2;

    IALWiiGamePad(IIALInputState& inputState, IPALInputEventListener& listener, int channel,
                  WALWindow* window);
    virtual ~IALWiiGamePad();
    virtual void pollDevice();

    void setPointerScale(float x, float y);
    int getChannel() const { return mChannel; }
    int getConnectionState() const { return mConnectionState; }

    // The pad last made for each channel.
    static IALWiiGamePad* gIALWiiGamepads[kNumChannels];

private:
    void remapInput();
    void mapWiiButtonToZKButton();
    void handleButtonStateUpOrDown(IALButton button, bool down);
    // The held pointer in window pixels.
    void reportPointerPosition();

    static void sGamepadConnectCallback(int channel, int result);
    static void sGamepadExtensionCallback(int channel, int kind);

    int mChannel;
    IIALInputState& mInputState;
    IPALInputEventListener& mListener;
    WALWindow* mpWindow;
    float mPointerScaleX = 1.0f;
    float mPointerScaleY = 1.0f;
    int mConnectionState = kNoRemote;
    // The newest sample's pointer, in the remote's -1..1, while it is on the screen.
    bool mPointerHeld = false;
    float mPointerX = 0.0f;
    float mPointerY = 0.0f;
};
