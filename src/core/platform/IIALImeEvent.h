#pragma once

// An input-method event handed to an input-event listener, which owns it from then on.
class IIALImeEvent
{
public:
    virtual ~IIALImeEvent() = default;
    // Called once by a listener that discards the event, before deleting it.
    virtual void release() const = 0;
};
