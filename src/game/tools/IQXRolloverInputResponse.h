#pragma once

struct ZKRayPickOutput;

// What a rollover tool does with the entity the pointer rests on: told when the entity is gained
// and lost, and asked to respond (every frame on the entity, or once it has rested long enough).
class IQXRolloverInputResponse
{
public:
    virtual ~IQXRolloverInputResponse() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void reinitialize() = 0;
    virtual void onEntityGained(ZKRayPickOutput& pick) = 0;
    virtual void onEntityLost() = 0;
    virtual void doResponse(ZKRayPickOutput& pick) = 0;
};
