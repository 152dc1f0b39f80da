#pragma once
#include "physkit/hkpContactPointEvent.h"

// Told of contact points between bodies during the world's step, pair by pair in the order of the
// bodies' uids. Bodies removed from inside a callback leave the world after the step.
class hkpCollisionListener
{
public:
    virtual ~hkpCollisionListener() = default;
    virtual void contactPointAddedCallback(hkpContactPointAddedEvent& event) = 0;
    virtual void contactPointConfirmedCallback(hkpContactPointConfirmedEvent& event) = 0;
    virtual void contactPointRemovedCallback(hkpContactPointRemovedEvent& event) = 0;
    virtual void contactProcessCallback(hkpContactProcessEvent&) {}
};
