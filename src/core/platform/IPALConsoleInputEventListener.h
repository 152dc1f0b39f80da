#pragma once

// Receives command lines typed into a developer console.
class IPALConsoleInputEventListener
{
public:
    virtual ~IPALConsoleInputEventListener() = default;
    virtual void handleConsoleCommand(char16_t* line, unsigned long length, char16_t*& reply,
                                      unsigned long replyCapacity) = 0;
};
