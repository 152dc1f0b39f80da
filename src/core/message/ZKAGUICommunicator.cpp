/*
 * Turns three GUI requests into one kind of message. Each public call picks the type id and hands
 * layout and data on to send, which builds the message and gives it to the handler.
 */
#include "core/message/ZKAGUICommunicator.h"

#include "core/message/IZKUMessageHandler.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <utility>

void ZKAGUICommunicator::openGUI(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data)
{
    send(ZKUIMessageVals::OpenGUI, layout, std::move(data));
}

void ZKAGUICommunicator::closeGUI(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data)
{
    send(ZKUIMessageVals::CloseGUI, layout, std::move(data));
}

void ZKAGUICommunicator::sendAction(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data)
{
    send(ZKUIMessageVals::ForceGUIAction, layout, std::move(data));
}

void ZKAGUICommunicator::send(unsigned int type, ZKStringToken const& layout,
                              ZKURefCountedPtr<IZKPropertyMap> data)
{
    // The message lives on the stack and is gone when send returns, so a receiver must not keep
    // its address.
    ZKGUIMessage const message(type, layout, std::move(data));
    mHandler.dispatchMessage(message);
}
