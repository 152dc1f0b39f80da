/*
 * Takes a raw line from the platform layer, runs it through the registry and copies the answer
 * into the caller's buffer.
 */
#include "core/console/ZKUConsoleInputEventListener.h"

#include "core/console/ZKUCommand.h"
#include "core/console/ZKUCommandRegistry.h"
#include "core/platform/PAL.h"

#include <algorithm>

ZKUConsoleInputEventListener::ZKUConsoleInputEventListener(ZKUCommandRegistry& registry) : mRegistry(registry)
{
    PAL::setConsoleInputEventReporter(*this);
}

ZKUConsoleInputEventListener::~ZKUConsoleInputEventListener()
{
    // Withdraws the reporter, so that the platform layer is not left reporting to a destroyed
    // object.
    PAL::clearConsoleInputEventReporter();
}

void ZKUConsoleInputEventListener::handleConsoleCommand(char16_t* line, unsigned long length,
                                                        char16_t*& reply, unsigned long replyCapacity)
{
    ZKUCommand const command(line != nullptr ? ZKUnicodeString(line, length) : ZKUnicodeString::kEmpty);
    ZKUnicodeString text;
    if (!mRegistry.processCommand(command, text))
    {
        text = u"No handler was found for ";
        text.append(command.getCommandID());
    }
    // The command has already run, so a missing buffer loses only the reply; the test also keeps
    // replyCapacity - 1 from wrapping at 0. With capacity 8, a 20-unit reply is cut to 7 units and
    // a terminator.
    if (reply == nullptr || replyCapacity == 0)
    {
        return;
    }
    // The terminator takes one unit of the capacity.
    unsigned long const units = std::min(text.length(), replyCapacity - 1);
    std::copy_n(text.c_str(), units, reply);
    reply[units] = u'\0';
}
