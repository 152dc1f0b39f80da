#pragma once
#include "core/math/ZKEntityHandle.h"
#include "property/keys/ZKEntityInteractionType.h"

// One entity (the initiator) doing something of a kind to another (the target), phase by phase.
class IZKEntityInteraction
{
public:
    virtual ~IZKEntityInteraction() = default;
    virtual ZKEntityHandle getInitiator() const = 0;
    virtual ZKEntityHandle getTarget() const = 0;
    virtual ZKEntityInteractionType::eInteractionType getType() const = 0;
    virtual void handleInteractionBegin() = 0;
    virtual void handleInteractionRunning() = 0;
    virtual void handleInteractionEnd() = 0;
};
