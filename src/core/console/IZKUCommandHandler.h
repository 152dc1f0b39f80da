/*
 * Links the command registry to the objects that run commands and write replies.
 */
#pragma once

class ZKUCommand;
class ZKUnicodeString;

// Answers one console command.
class IZKUCommandHandler
{
public:
    virtual ~IZKUCommandHandler() = default;
    virtual void handleCommand(ZKUCommand const& command, ZKUnicodeString& reply) = 0;
};
