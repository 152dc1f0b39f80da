#pragma once
#include "core/math/ZKURefCounted.h"

class ZKStringToken;

// Whether an animal reacts to touches, and the graph events its reactions name. Held in its
// "TouchReactionInfo"; behaviour states fill it.
class IZKTouchReactionInfo : public ZKURefCounted
{
public:
    virtual ~IZKTouchReactionInfo() = default;
    virtual bool getEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual ZKStringToken const& getEventPrefixStartTouch() const = 0;
    virtual ZKStringToken const& getEventPrefixStopTouch() const = 0;
    virtual ZKStringToken const& getFirstTimeEvent() const = 0;
    virtual void setEventPrefixStartTouch(ZKStringToken const& prefix) = 0;
    virtual void setEventPrefixStopTouch(ZKStringToken const& prefix) = 0;
    virtual void setFirstTimeEvent(ZKStringToken const& event) = 0;
};
