#pragma once

class IZKEntity;

// Reacts when an entity goes onto a player's pointer and when it comes off again.
class IQXEntityOnCursorEffectHandler
{
public:
    virtual ~IQXEntityOnCursorEffectHandler() = default;
    virtual void handleEntityAttached(IZKEntity* entity) = 0;
    virtual void handleEntityRemoved() = 0;
};
