#pragma once

// One effect of a brush (sound, rumble, touch reaction, dirt cleaning, cursor): it keeps a
// reference to its brush's state and acts on it when the brush tells it to.
class IQXBrushEffectHandler
{
public:
    virtual ~IQXBrushEffectHandler() = default;
    virtual void handleBrushAddedToWorld() = 0;
    virtual void handleBrushRemovedFromWorld() = 0;
    virtual void handleTargetChanged() = 0;
    virtual void update() = 0;
};
