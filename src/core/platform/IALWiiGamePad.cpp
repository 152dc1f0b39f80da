/*
 * Turns the samples of one remote channel into input events. A poll settles the connection state,
 * then either reads samples or reports lost focus. Button and stick events come from comparing the
 * newest sample with the input state, so that state must follow the reported events or the same
 * change is reported again on the next poll. The library's callbacks are static and find their pad
 * through a table indexed by channel.
 */
#include "core/platform/IALWiiGamePad.h"

#include "core/platform/IIALInputState.h"
#include "core/platform/IPALInputEventListener.h"
#include "core/platform/WALWindow.h"

#include "console/KPAD.h"
#include "console/WPAD.h"

#include <cmath>

IALWiiGamePad* IALWiiGamePad::gIALWiiGamepads[kNumChannels] = {};

namespace
{
struct ButtonBit
{
    u32 bit;
    IALButton button;
};

// Reported in this order on every poll.
constexpr ButtonBit kRemoteButtons[] = {
    {KPAD_BUTTON_UP, IALButton::UpDir},      {KPAD_BUTTON_DOWN, IALButton::DownDir},
    {KPAD_BUTTON_LEFT, IALButton::LeftDir},  {KPAD_BUTTON_RIGHT, IALButton::RightDir},
    {KPAD_BUTTON_A, IALButton::Wii_A},       {KPAD_BUTTON_B, IALButton::Wii_B},
    {KPAD_BUTTON_PLUS, IALButton::Wii_Plus}, {KPAD_BUTTON_MINUS, IALButton::Wii_Minus},
    {KPAD_BUTTON_1, IALButton::Wii_1},       {KPAD_BUTTON_2, IALButton::Wii_2},
    {KPAD_BUTTON_HOME, IALButton::Wii_Home},
};

constexpr ButtonBit kNunchukButtons[] = {
    {KPAD_BUTTON_Z, IALButton::Wii_Z},
    {KPAD_BUTTON_C, IALButton::Wii_C},
};

// Smaller stick movements are noise and are not reported.
constexpr float kStickThreshold = 0.001f;
// A stick direction counts as pressed beyond half deflection.
constexpr float kStickPressed = 0.5f;

bool hasNunchuk(u8 dataFormat)
{
    return dataFormat == WPAD_FMT_FREESTYLE || dataFormat == WPAD_FMT_FREESTYLE_ACC ||
           dataFormat == WPAD_FMT_FREESTYLE_ACC_DPD;
}

// Pointer coordinate -1..1 to a pixel across `extent`, cut towards zero.
int toPixel(int extent, float pos, float scale)
{
    // With extent 640 and scale 1, -1 gives 0, 0 gives 320 and 1 gives 640, one past the last
    // pixel. Nothing is clamped here, so a larger scale can lead outside the window.
    return static_cast<int>(static_cast<float>(extent) * 0.5f * (pos * scale + 1.0f));
}
} // namespace

IALWiiGamePad::IALWiiGamePad(IIALInputState& inputState, IPALInputEventListener& listener, int channel,
                             WALWindow* window)
    : mChannel(channel), mInputState(inputState), mListener(listener), mpWindow(window)
{
    // Registered before the callbacks are installed, since the connect callback looks the pad up
    // here. The channel is not checked and must be 0 to 3.
    gIALWiiGamepads[mChannel] = this;
    mConnectionState = WPADProbe(mChannel, nullptr);
    KPADSetConnectCallback(mChannel, sGamepadConnectCallback);
    // Takes the place of the factory's callback, so the library keeps its own data format choice.
    WPADSetExtensionCallback(mChannel, sGamepadExtensionCallback);
}

IALWiiGamePad::~IALWiiGamePad()
{
    WPADSetExtensionCallback(mChannel, nullptr);
    KPADSetConnectCallback(mChannel, nullptr);
    // A later pad for the same channel replaces the entry, so the slot is cleared only if it still
    // names this pad.
    if (gIALWiiGamepads[mChannel] == this)
    {
        gIALWiiGamepads[mChannel] = nullptr;
    }
}

void IALWiiGamePad::pollDevice()
{
    // Busy is a passing answer, so it is probed again on each poll. Other states change only
    // through the connect callback.
    if (mConnectionState == kBusy)
    {
        mConnectionState = WPADProbe(mChannel, nullptr);
    }
    remapInput();
}

void IALWiiGamePad::reportPointerPosition()
{
    int width = 0;
    int height = 0;
    // Without a window both extents stay 0 and the pointer is reported at 0, 0.
    if (mpWindow != nullptr)
    {
        mpWindow->getRect(nullptr, nullptr, &width, &height);
    }
    mListener.handlePointerChange(toPixel(width, mPointerX, mPointerScaleX),
                                  toPixel(height, mPointerY, mPointerScaleY));
}

void IALWiiGamePad::setPointerScale(float x, float y)
{
    mPointerScaleX = x;
    mPointerScaleY = y;
}

void IALWiiGamePad::remapInput()
{
    if (mConnectionState == kConnected)
    {
        mapWiiButtonToZKButton();
    }
    else if (mInputState.getInputStateValid())
    {
        // The check on the input state keeps a loss from being reported when that state is already
        // invalid.
        mListener.handleLostFocus(mChannel);
    }
}

void IALWiiGamePad::mapWiiButtonToZKButton()
{
    KPADStatus samples[KPAD_MAX_READ_BUFS];
    s32 const count = KPADRead(mChannel, samples, KPAD_MAX_READ_BUFS);
    if (count <= 0)
    {
        // The window or the scale may have changed since the pointer came to rest.
        if (mPointerHeld)
        {
            reportPointerPosition();
        }
        return;
    }
    KPADStatus const& newest = samples[0];
    // A failed sample or a balance board ends the poll here, leaving focus, buttons and the held
    // pointer as they were.
    if (newest.wpadError != 0 || newest.dataFormat == WPAD_FMT_BALANCE_CHECKER)
    {
        return;
    }

    if (!mInputState.getInputStateValid())
    {
        // Focus is reported before the sample's button, motion and pointer events.
        mListener.handleGainFocus(mChannel);
    }

    for (ButtonBit const& b : kRemoteButtons)
    {
        handleButtonStateUpOrDown(b.button, (newest.hold & b.bit) != 0);
    }

    mListener.handleClearAccelEntry();
    // Samples are stored newest first, so the walk runs backwards to report accelerations in time
    // order: 2, 1, 0 for three samples.
    for (s32 i = count - 1; i >= 0; --i)
    {
        mListener.handleAccelEntryChange(samples[i].acc.x, samples[i].acc.y, samples[i].acc.z);
    }

    mPointerHeld = newest.dpdValid > 0;
    if (!mPointerHeld)
    {
        mListener.handleLostPointer();
    }
    else
    {
        mListener.handleGainPointer();
        mPointerX = newest.pos.x;
        mPointerY = newest.pos.y;
        reportPointerPosition();
        mListener.handlePointerDistanceChange(newest.dist);
        mListener.handlePointerOrientationChange(newest.horizon.x, newest.horizon.y);
    }

    if (!hasNunchuk(newest.dataFormat))
    {
        return;
    }
    for (ButtonBit const& b : kNunchukButtons)
    {
        handleButtonStateUpOrDown(b.button, (newest.hold & b.bit) != 0);
    }
    // The engine's stick y grows downwards.
    float const x = newest.stick.x;
    float const y = -newest.stick.y;
    // Compared with the input state, not the previous sample, so slow drift is not lost. If the
    // state holds the last reported position, steps of 0.0004 add up to 0.0012 and are reported on
    // the third.
    if (std::fabs(x - mInputState.getAnalogStickX(IALGamePadStick::Primary)) > kStickThreshold ||
        std::fabs(y - mInputState.getAnalogStickY(IALGamePadStick::Primary)) > kStickThreshold)
    {
        mListener.handleAnalogStickChange(IALGamePadStick::Primary, x, y);
        handleButtonStateUpOrDown(IALButton::Wii_Stick_Left, -x > kStickPressed);
        handleButtonStateUpOrDown(IALButton::Wii_Stick_Right, x > kStickPressed);
        // y is already flipped here: a raw -0.8 becomes 0.8 and presses down. Exactly 0.5 does not
        // count as pressed.
        handleButtonStateUpOrDown(IALButton::Wii_Stick_Down, y > kStickPressed);
        handleButtonStateUpOrDown(IALButton::Wii_Stick_Up, -y > kStickPressed);
    }
}

void IALWiiGamePad::handleButtonStateUpOrDown(IALButton button, bool down)
{
    // Only a difference from the stored state is reported, so a button held over many polls gives
    // one press and one release.
    bool const wasDown = mInputState.getButtonState(button);
    if (down && !wasDown)
    {
        mListener.handleButtonChange(button, true, 0u);
    }
    else if (!down && wasDown)
    {
        mListener.handleButtonChange(button, false, 0u);
    }
}

void IALWiiGamePad::sGamepadConnectCallback(int channel, int result)
{
    // The pad may already be destroyed when the library calls, and the channel must be in range
    // before it indexes the table.
    if (channel >= 0 && channel < kNumChannels && gIALWiiGamepads[channel] != nullptr)
    {
        gIALWiiGamepads[channel]->mConnectionState = result;
    }
}

void IALWiiGamePad::sGamepadExtensionCallback(int, int) {}
