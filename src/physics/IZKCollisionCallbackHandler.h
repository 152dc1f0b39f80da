#pragma once

class ZKUMsgCollision;

// Told of every collision of one entity by that entity's physics component, while registered there.
class IZKCollisionCallbackHandler
{
public:
    virtual ~IZKCollisionCallbackHandler() = default;
    // The message's second party is the component's own entity; the first is what it met.
    virtual void handleCollision(ZKUMsgCollision const& collision) = 0;
};
