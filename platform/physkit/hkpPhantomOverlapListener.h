#pragma once

class hkpCollidable;
class hkpPhantom;

enum hkpCollidableAccept
{
    HK_COLLIDABLE_ACCEPT = 0,
    // The collidable is left out of the phantom's overlapping list.
    HK_COLLIDABLE_REJECT = 1,
};

struct hkpCollidableAddedEvent
{
    hkpPhantom const* m_phantom;
    hkpCollidable const* m_collidable;
    hkpCollidableAccept m_collidableAccept = HK_COLLIDABLE_ACCEPT;
};

struct hkpCollidableRemovedEvent
{
    hkpPhantom const* m_phantom;
    hkpCollidable const* m_collidable;
};

// Told when a body's box starts and stops overlapping a phantom's box.
class hkpPhantomOverlapListener
{
public:
    virtual ~hkpPhantomOverlapListener() = default;
    virtual void collidableAddedCallback(hkpCollidableAddedEvent const& event) = 0;
    virtual void collidableRemovedCallback(hkpCollidableRemovedEvent const& event) = 0;
};
