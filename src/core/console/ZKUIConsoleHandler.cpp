/*
 * Turns an "opengui" line into an OpenGUI message: the registry calls handleCommand, which reads
 * the "n" argument, converts it to a layout token and dispatches the message.
 */
#include "core/console/ZKUIConsoleHandler.h"

#include "core/console/ZKUCommand.h"
#include "core/console/ZKUCommandRegistry.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

ZKUIConsoleHandler::ZKUIConsoleHandler(IZKUMessageHandler& messageHandler, ZKUCommandRegistry& registry)
    : mMessageHandler(messageHandler), mRegistry(registry)
{
    mRegistry.addCommandHandler(kOpenGUIConsoleCommand, this, kOpenGUIConsoleCommandHelp);
}

ZKUIConsoleHandler::~ZKUIConsoleHandler()
{
    // The registry keeps a plain pointer to this handler, so the entry has to go before the object
    // does; the registry must still be alive here.
    mRegistry.removeCommandHandler(kOpenGUIConsoleCommand, this);
}

void ZKUIConsoleHandler::handleCommand(ZKUCommand const& command, ZKUnicodeString& reply)
{
    if (command.getCommandID() != kOpenGUIConsoleCommand)
    {
        return;
    }
    ZKUnicodeString name;
    // "opengui main" fails here, since main has no name before it; "opengui -n main" passes.
    if (!command.getArg(u"n", name))
    {
        reply = u"You need to specify the name of GUI layout to open.";
        return;
    }
    ZKString layout;
    layout.convert(name.c_str());
    ZKGUIMessage const open(ZKUIMessageVals::OpenGUI, ZKStringToken(layout), nullptr);
    mMessageHandler.dispatchMessage(open);
}
