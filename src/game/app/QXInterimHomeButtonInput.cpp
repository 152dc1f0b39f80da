/*
 * Connects four remotes to the system layer's game pads for the lifetime of the object. Button
 * changes arrive at the remote concerned, which keeps the HOME state and dispatches the message on
 * the press only.
 */
#include "game/app/QXInterimHomeButtonInput.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SAL.h"

QXInterimHomeButtonInput::QXInterimHomeButtonInput(IZKUMessageHandler& bus)
    : mRemotes{Remote(bus), Remote(bus), Remote(bus), Remote(bus)}
{
    IIALInputState* states[4];
    IPALInputEventListener* listeners[4];
    // Each remote is handed over twice, once as the state to query and once as the listener for
    // changes.
    for (int i = 0; i < 4; ++i)
    {
        states[i] = &mRemotes[i];
        listeners[i] = &mRemotes[i];
    }
    SAL& sal = *SAL::getInstance();
    sal.initializeGamePad(nullptr, states, listeners);
    sal.setGamePadPollingEnabled(true);
}

QXInterimHomeButtonInput::~QXInterimHomeButtonInput()
{
    SAL& sal = *SAL::getInstance();
    sal.setGamePadPollingEnabled(false);
    sal.shutdownGamePad();
}

void QXInterimHomeButtonInput::Remote::handleButtonChange(IALButton button, bool down, unsigned int)
{
    if (button != IALButton::Wii_Home)
    {
        return;
    }
    // The release is stored too, so getButtonState turns false again.
    mHome = down;
    if (down)
    {
        mBus.dispatchMessage(ZKUMessage(ZKUMsg::HomeButtonPressed));
    }
}
