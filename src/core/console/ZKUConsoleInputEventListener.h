#pragma once
#include "core/platform/IPALConsoleInputEventListener.h"

class ZKUCommandRegistry;

// Feeds console lines reported by the platform-event layer to the command registry, for as long as
// it lives. Nothing in the game delivers such lines; a developer's tool reports them.
class ZKUConsoleInputEventListener final : public IPALConsoleInputEventListener
{
public:
    explicit ZKUConsoleInputEventListener(ZKUCommandRegistry& registry);
    ~ZKUConsoleInputEventListener() override;
    ZKUConsoleInputEventListener(ZKUConsoleInputEventListener const&) = delete;
    ZKUConsoleInputEventListener& operator=(ZKUConsoleInputEventListener const&) = delete;

    // Runs the first length units of line; the reply, "No handler was found for " and the command
    // name when no handler has it, is cut to replyCapacity - 1 units and terminated in reply.
    void handleConsoleCommand(char16_t* line, unsigned long length, char16_t*& reply,
                              unsigned long replyCapacity) override;

private:
    ZKUCommandRegistry& mRegistry;
};
