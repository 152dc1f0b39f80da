#pragma once

class ZKUVector3;

// Decides from the remote's input whether the player threw what the pointer carries. The impulse
// is relative to the pointer: x to the right, y up, z towards the viewer (a throw into the screen
// has negative z).
class IQXThrowInterpreter
{
public:
    virtual ~IQXThrowInterpreter() = default;
    // Forgets any gesture in progress; quiet sends no message.
    virtual void reset(bool quiet) = 0;
    // True when a throw happened this frame, with impulse written.
    virtual bool update(ZKUVector3& impulse) = 0;
    // Stops or resumes sampling.
    virtual void freeze(bool frozen) = 0;
};
