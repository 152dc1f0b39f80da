#include "physkit/hkpPhantom.h"

#include "physkit/hkpCollidableQuery.h"
#include "physkit/hkpPhantomOverlapListener.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <algorithm>

hkpPhantom::hkpPhantom(hkpShape const* shape, hkUint32 filterInfo) : hkpWorldObject(OBJECT_PHANTOM, shape)
{
    setCollisionFilterInfo(filterInfo);
}

void hkpPhantom::addPhantomOverlapListener(hkpPhantomOverlapListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void hkpPhantom::removePhantomOverlapListener(hkpPhantomOverlapListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void hkpPhantom::moved()
{
    if (getWorld() && !getWorld()->isSimulating())
        updateOverlaps();
}

void hkpPhantom::updateOverlaps()
{
    hkAabb aabb;
    calcAabb(aabb);
    // The scratch lists are taken for the refresh, so a listener that moves the phantom again gets
    // lists of its own.
    std::vector<hkpRigidBody*> now = std::move(m_scratchNow);
    hkpCollidableQuery::bodiesInAabb(*getWorld(), aabb, getCollisionFilterInfo(), getCollidable(), now);
    std::vector<hkpCollidable*> before = std::move(m_scratchBefore);
    before.assign(m_overlapping.begin(), m_overlapping.end());
    for (hkpCollidable* gone : before)
        if (std::none_of(now.begin(), now.end(), [gone](hkpRigidBody* b) { return b->getCollidable() == gone; }))
            forgetBody(static_cast<hkpRigidBody*>(gone->getOwner()));
    for (hkpRigidBody* body : now)
    {
        hkpCollidable* collidable = body->getCollidableRw();
        if (std::find(before.begin(), before.end(), collidable) != before.end())
            continue;
        hkpCollidableAddedEvent event{this, collidable};
        for (hkpPhantomOverlapListener* listener : std::vector<hkpPhantomOverlapListener*>(m_listeners))
            listener->collidableAddedCallback(event);
        if (event.m_collidableAccept == HK_COLLIDABLE_ACCEPT)
            m_overlapping.push_back(collidable);
    }
    m_scratchNow = std::move(now);
    m_scratchBefore = std::move(before);
}

void hkpPhantom::forgetBody(hkpRigidBody const* body)
{
    auto found = std::find(m_overlapping.begin(), m_overlapping.end(), body->getCollidable());
    if (found == m_overlapping.end())
        return;
    m_overlapping.erase(found);
    tellRemoved(body->getCollidable());
}

void hkpPhantom::clearOverlaps()
{
    std::vector<hkpCollidable*> const before = m_overlapping;
    m_overlapping.clear();
    for (hkpCollidable* collidable : before)
        tellRemoved(collidable);
}

void hkpPhantom::tellRemoved(hkpCollidable const* collidable)
{
    hkpCollidableRemovedEvent const event{this, collidable};
    for (hkpPhantomOverlapListener* listener : std::vector<hkpPhantomOverlapListener*>(m_listeners))
        listener->collidableRemovedCallback(event);
}
