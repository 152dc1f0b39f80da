#pragma once

// A per-frame time source: every reader between two updates sees the same frame.
class IZKUTimekeeper
{
public:
    virtual ~IZKUTimekeeper() = default;
    // Seconds the keeper's clock has advanced since it was made.
    virtual float getTimeSinceStartup() const = 0;
    // Seconds of the last frame.
    virtual float getFrameDeltaInSeconds() const = 0;
    // Once per frame.
    virtual void update() = 0;
};
