#pragma once

class IZKUMessageHandler;
class ZKEntityHandle;
class ZKStringToken;

// A graph's physics command for its entity's controller: "GamePhysics" to the entity's GUID.
class ZKHBPhysicsMessage
{
public:
    static void apply(IZKUMessageHandler& handler, ZKStringToken const& command, ZKEntityHandle const& entity);
};
