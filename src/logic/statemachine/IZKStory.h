#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"

class IZKPropertyMap;

// A flat, message-driven state machine driving the game's flow.
class IZKStory
{
public:
    virtual ~IZKStory() = default;
    // Enters the first state.
    virtual void start() = 0;
    // Leaves the current state and forgets the dynamic event data.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual ZKStringToken const& getID() const = 0;
    // The data the story was started with; null when none.
    virtual ZKURefCountedPtr<IZKPropertyMap> getDynamicEventData() const = 0;
    virtual void setDynamicEventData(ZKURefCountedPtr<IZKPropertyMap> map) = 0;
    // Leaves the current state for the first state of that identifier; nothing for an unknown
    // identifier or the current state.
    virtual void activateStoryState(unsigned int stateId) = 0;
};
