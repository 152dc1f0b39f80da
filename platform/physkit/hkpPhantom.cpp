/*
 * Keeps a phantom's list of overlapping collidables current and tells its listeners of starts and
 * ends. A refresh gathers what overlaps now, tells the other phantoms on the way, then compares
 * the result with the former list and reports ends before starts. Each listed phantom holds a link
 * back in m_listedBy, which noteListed changes along with m_overlapping. Listeners may move or
 * remove phantoms in the middle of this, so loops that call them run over copies, and the world is
 * checked again.
 */
#include "physkit/hkpPhantom.h"

#include "physkit/hkpCollidableQuery.h"
#include "physkit/hkpCollisionFilter.h"
#include "physkit/hkpPhantomOverlapListener.h"
#include "physkit/hkpPhantomSweep.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <algorithm>

hkpPhantom::hkpPhantom(hkpShape const* shape, hkUint32 filterInfo) : hkpWorldObject(OBJECT_PHANTOM, shape)
{
    setCollisionFilterInfo(filterInfo);
}

void hkpPhantom::addPhantomOverlapListener(hkpPhantomOverlapListener* listener)
{
    // Null and repeated listeners are ignored, so each one hears an event once.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void hkpPhantom::removePhantomOverlapListener(hkpPhantomOverlapListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void hkpPhantom::moved()
{
    if (!getWorld())
        return;
    // Noted before the refresh, which trusts the world's sweep only while its stamp still matches.
    getWorld()->notePhantomsChanged();
    if (!getWorld()->isSimulating())
        updateOverlaps();
}

void hkpPhantom::updateOverlaps()
{
    hkpWorld* const world = getWorld();
    // A listener may take this phantom out of the world, which may hold its last reference.
    addReference();
    hkAabb aabb;
    calcAabb(aabb);
    // The scratch lists are taken for the refresh, so a listener that moves the phantom again gets
    // lists of its own.
    std::vector<hkpRigidBody*> bodies = std::move(m_scratchBodies);
    hkpCollidableQuery::bodiesInAabb(*world, aabb, getCollisionFilterInfo(), getCollidable(), bodies);
    std::vector<hkpCollidable*> now = std::move(m_scratchNow);
    now.clear();
    for (hkpRigidBody* body : bodies)
        now.push_back(body->getCollidableRw());
    // Then the other phantoms whose boxes overlap this one's, as the filter allows.
    std::vector<hkpPhantom*> others = std::move(m_scratchOthers);
    gatherPhantomsToTell(others);
    // While this count stands still, the gathered pointers are taken to be in the world; after a
    // change each is looked up before it is used.
    hkUint32 const changes = world->getPhantomChanges();
    hkpCollisionFilter const* filter = world->getCollisionFilter();
    for (hkpPhantom* other : others)
    {
        // A listener called through noteOverlap may have taken this phantom out of the world.
        if (getWorld() != world)
            break;
        if (world->getPhantomChanges() != changes && !world->holdsPhantom(other))
            continue;
        hkAabb box;
        other->calcAabb(box);
        // Without a filter every pair is allowed. Boxes that only touch count as meeting, such as
        // one ending at x = 2 and another starting there.
        bool const meets =
            (!filter || filter->isCollisionEnabled(getCollisionFilterInfo(), other->getCollisionFilterInfo())) &&
            box.m_min.x <= aabb.m_max.x && box.m_max.x >= aabb.m_min.x && box.m_min.y <= aabb.m_max.y &&
            box.m_max.y >= aabb.m_min.y && box.m_min.z <= aabb.m_max.z && box.m_max.z >= aabb.m_min.z;
        if (meets)
            now.push_back(other->getCollidableRw());
        // The overlap is mutual: the other phantom learns of it at once too.
        other->noteOverlap(getCollidableRw(), meets);
    }
    std::vector<hkpCollidable*> before = std::move(m_scratchBefore);
    // Copied because forgetCollidable and noteOverlap edit m_overlapping during the loops below.
    // With A and B before and B and C now, A is reported gone, then C is offered, and B causes no
    // event.
    before.assign(m_overlapping.begin(), m_overlapping.end());
    if (getWorld() == world)
    {
        for (hkpCollidable* gone : before)
            if (std::find(now.begin(), now.end(), gone) == now.end())
                forgetCollidable(gone);
        for (hkpCollidable* collidable : now)
            if (std::find(before.begin(), before.end(), collidable) == before.end())
                noteOverlap(collidable, true);
    }
    // Handing the lists back keeps their capacity for the next refresh.
    m_scratchBodies = std::move(bodies);
    m_scratchNow = std::move(now);
    m_scratchBefore = std::move(before);
    m_scratchOthers = std::move(others);
    // Must come last, as it may destroy this phantom.
    removeReference();
}

void hkpPhantom::gatherPhantomsToTell(std::vector<hkpPhantom*>& out)
{
    out.clear();
    hkpWorld const& world = *getWorld();
    std::vector<hkpPhantom*> const& all = world.getPhantoms();
    hkpPhantomSweep const& sweep = world.getPhantomSweep();
    std::size_t self = 0;
    // Without a current sweep that knows this phantom, every other phantom is told.
    if (!sweep.holds(world.getPhantomStamp()) || !sweep.indexOf(this, self))
    {
        for (hkpPhantom* other : all)
            if (other != this)
                out.push_back(other);
        return;
    }
    // Any other phantom neither meets this one nor lists it: telling it would change nothing.
    std::vector<std::size_t>& places = m_scratchPlaces;
    std::vector<std::size_t> const& overlaps = sweep.overlapsOf(self);
    places.assign(overlaps.begin(), overlaps.end());
    // A phantom that lists this one must be told even when the boxes no longer meet, or it would
    // never learn of the end.
    for (hkpPhantom* lister : m_listedBy)
    {
        std::size_t place = 0;
        if (sweep.indexOf(lister, place))
            places.push_back(place);
    }
    // Sorting restores world order and unique stops a phantom being told twice: overlaps 2, 5 and
    // listers 5, 1 become 1, 2, 5.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (std::size_t place : places)
        out.push_back(all[place]);
}

void hkpPhantom::noteListed(hkpCollidable const* collidable, bool listed)
{
    // Only phantoms keep links back; bodies and collidables without an owner are passed over.
    hkpWorldObject* owner = collidable->getOwner();
    if (!owner || owner->getObjectType() != OBJECT_PHANTOM)
        return;
    std::vector<hkpPhantom*>& listers = static_cast<hkpPhantom*>(owner)->m_listedBy;
    if (listed)
        listers.push_back(this);
    else
        std::erase(listers, this);
}

void hkpPhantom::noteOverlap(hkpCollidable* collidable, bool overlapping)
{
    bool const listed = std::find(m_overlapping.begin(), m_overlapping.end(), collidable) != m_overlapping.end();
    if (!overlapping)
    {
        forgetCollidable(collidable);
        return;
    }
    if (listed)
        return;
    hkpCollidableAddedEvent event{this, collidable};
    // Looping over a copy lets a callback add or remove listeners; the change counts from the next
    // event.
    for (hkpPhantomOverlapListener* listener : std::vector<hkpPhantomOverlapListener*>(m_listeners))
        listener->collidableAddedCallback(event);
    // What is left out here stays unlisted, so the next refresh that finds it offers it again.
    if (event.m_collidableAccept != HK_COLLIDABLE_ACCEPT)
        return;
    m_overlapping.push_back(collidable);
    noteListed(collidable, true);
}

void hkpPhantom::forgetCollidable(hkpCollidable const* collidable)
{
    auto found = std::find(m_overlapping.begin(), m_overlapping.end(), collidable);
    if (found == m_overlapping.end())
        return;
    // The entry and its link go before the listeners are told, so a callback that asks again finds
    // nothing to remove.
    m_overlapping.erase(found);
    noteListed(collidable, false);
    tellRemoved(collidable);
}

void hkpPhantom::clearOverlaps()
{
    std::vector<hkpCollidable*> const before = m_overlapping;
    m_overlapping.clear();
    // All links go before the first callback, so no listener sees a half-cleared state.
    for (hkpCollidable* collidable : before)
        noteListed(collidable, false);
    for (hkpCollidable* collidable : before)
        tellRemoved(collidable);
}

void hkpPhantom::tellRemoved(hkpCollidable const* collidable)
{
    hkpCollidableRemovedEvent const event{this, collidable};
    for (hkpPhantomOverlapListener* listener : std::vector<hkpPhantomOverlapListener*>(m_listeners))
        listener->collidableRemovedCallback(event);
}
