/*
 * Maps command names to handlers and routes a parsed command to the one registered under its first
 * token. The registry registers itself for "help", so a help request goes through processCommand
 * and comes back into handleCommand. Handlers are held as plain pointers, so each must be removed
 * before it is destroyed.
 */
#include "core/console/ZKUCommandRegistry.h"

#include "core/console/ZKUCommand.h"

ZKUCommandRegistry::ZKUCommandRegistry()
{
    addCommandHandler(kHelpCommand, this, kHelpCommandHelp);
}

bool ZKUCommandRegistry::addCommandHandler(ZKUnicodeString const& name, IZKUCommandHandler* handler,
                                           ZKUnicodeString const& help)
{
    if (handler == nullptr || mHandlers.find(name) != mHandlers.end())
    {
        return false;
    }
    mHandlers.insert(name, {help, handler}, true);
    return true;
}

bool ZKUCommandRegistry::removeCommandHandler(ZKUnicodeString const& name, IZKUCommandHandler* handler)
{
    auto const found = mHandlers.find(name);
    // The handler must match too, so an object whose registration was refused cannot remove the
    // entry that holds the name.
    if (found == mHandlers.end() || found->value.handler != handler)
    {
        return false;
    }
    mHandlers.erase(found);
    return true;
}

bool ZKUCommandRegistry::processCommand(ZKUCommand const& command, ZKUnicodeString& reply) const
{
    auto const found = mHandlers.find(command.getCommandID());
    if (found == mHandlers.end())
    {
        return false;
    }
    found->value.handler->handleCommand(command, reply);
    return true;
}

void ZKUCommandRegistry::handleCommand(ZKUCommand const& command, ZKUnicodeString& reply)
{
    // Token 0 is "help" itself: a lone "help" has size 1, while "help opengui" has size 2 and
    // looks up token 1.
    if (command.getTokenizedCommand().size() < 2)
    {
        reply = kHelpCommandHelp;
        return;
    }
    getHelp(command.getTokenizedCommand()[1], reply);
}

void ZKUCommandRegistry::getHelp(ZKUnicodeString const& name, ZKUnicodeString& reply) const
{
    auto const found = mHandlers.find(name);
    if (found != mHandlers.end())
    {
        reply = found->value.help;
        return;
    }
    reply = u"No help found for ";
    reply.append(name);
}
