#pragma once
#include "core/message/ZKUListener.h"

class IZKPropertyMap;

// Turns "ApplyImpulse" (an entity hit along a normal) and "LaunchObject" (a body thrown along the
// forward axis of a transform) into impulses on rigid bodies. A message that lacks a key it needs,
// or whose entity is gone or has no physics component, moves nothing. One per setting.
class QXPhysicsMessageHandler : public ZKUListener
{
public:
    explicit QXPhysicsMessageHandler(IZKUMessageHandler& handler);

    void processMessage(ZKUMessage const& message) override;

private:
    static void applyImpulse(IZKPropertyMap const& payload);
    static void launchObject(IZKPropertyMap const& payload);
};
