#pragma once

// Told of every change of a spawning pool's free capacity.
class IZKCountChangeCallback
{
public:
    virtual ~IZKCountChangeCallback() = default;
    // remaining: the free capacity after the change; change: -1 a spawn, +n n removed objects.
    virtual void onCountChange(unsigned long remaining, int change) = 0;
};
