#pragma once
#include "core/platform/IIALInputState.h"
#include "core/platform/PAL.h"
#include "input/ZKAInputState.h"

class IZKUMessageHandler;

// Interim: stands at the input initializer's place until the input work builds the input manager
// and its button-to-message maps. It takes the system layer's game pads, turns their polling on and sends
// HomeButtonPressed when a remote's HOME button goes down; it reads no other input.
class QXInterimHomeButtonInput
{
public:
    explicit QXInterimHomeButtonInput(IZKUMessageHandler& bus);
    // Takes the game pads down again, since they report to this object.
    ~QXInterimHomeButtonInput();
    QXInterimHomeButtonInput(QXInterimHomeButtonInput const&) = delete;
    QXInterimHomeButtonInput& operator=(QXInterimHomeButtonInput const&) = delete;

private:
    // One remote: the HOME button's state, and the listener that turns its press into the message.
    class Remote : public ZKAInputState, public NullInputEventListener
    {
    public:
        explicit Remote(IZKUMessageHandler& bus) : mBus(bus) {}
        bool getInputStateValid() const override { return mValid; }
        bool getButtonState(IALButton button) const override
        {
            return button == IALButton::Wii_Home && mHome;
        }
        using NullInputEventListener::handleButtonChange;
        void handleButtonChange(IALButton button, bool down, unsigned int) override;
        void handleGainFocus(int) override { mValid = true; }
        void handleLostFocus(int) override { mValid = false; }

    private:
        IZKUMessageHandler& mBus;
        bool mValid = false;
        bool mHome = false;
    };

    Remote mRemotes[4];
};
