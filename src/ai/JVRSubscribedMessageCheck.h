#pragma once

class IZKErrorHandler;
class ZKUMessageTypeManager;

// The engine's message types the AI subscribes to, by name: a name no registry registered would
// make a subscription to type 0, which nothing sends. Each such name is reported once.
class JVRSubscribedMessageCheck
{
public:
    // The number of names reported.
    static unsigned int reportUnregistered(ZKUMessageTypeManager const& types, IZKErrorHandler& errors);
};
