#pragma once

// Told by the physics world right after each step, once the kit world is out of its step: the
// place for work that must not run inside the kit's callbacks (destroying entities).
class IZKHavokPostStepListener
{
public:
    virtual ~IZKHavokPostStepListener() = default;
    virtual void postStep() = 0;
};
