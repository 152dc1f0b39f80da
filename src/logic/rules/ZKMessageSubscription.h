#pragma once

class IZKUMessageHandler;
class ZKEntityHandle;
class ZKUListener;

// How the message comparisons listen: to the entity's targeted messages of the type when they are
// targeted and the entity lives, else to every message of the type.
class ZKMessageSubscription
{
public:
    static void subscribe(IZKUMessageHandler& bus, unsigned int type, ZKEntityHandle const& entity,
                          bool targeted, ZKUListener* listener);
};
