#pragma once
#include "physkit/hkAabb.h"
#include "physkit/hkpWorldObject.h"

#include <cstddef>
#include <vector>

class hkpPhantomOverlapListener;
class hkpRigidBody;

enum hkpPhantomType
{
    HK_PHANTOM_AABB = 0,
    HK_PHANTOM_SIMPLE_SHAPE = 1,
    HK_PHANTOM_CACHING_SHAPE = 2,
};

// A world object that is never simulated: it keeps the list of bodies, then of other phantoms, whose
// boxes overlap its box (as the filter allows), brought up to date after each step and whenever it
// moves, and tells its listeners when one starts or stops overlapping, each once, bodies in the order
// of their uids, phantoms in the order they entered the world.
class hkpPhantom : public hkpWorldObject
{
public:
    virtual hkpPhantomType getType() const = 0;
    // The phantom's box in the world.
    virtual void calcAabb(hkAabb& aabb) const = 0;

    std::vector<hkpCollidable*> const& getOverlappingCollidables() const { return m_overlapping; }
    void addPhantomOverlapListener(hkpPhantomOverlapListener* listener);
    void removePhantomOverlapListener(hkpPhantomOverlapListener* listener);

    hkUint32 getCollisionFilterInfo() const { return getCollidable()->getCollisionFilterInfo(); }
    void setCollisionFilterInfo(hkUint32 info) { getCollidableRw()->setCollisionFilterInfo(info); }

    // Internal to the kit.
    void updateOverlaps();
    // Another phantom's word that it does or does not overlap this one now.
    void noteOverlap(hkpCollidable* collidable, bool overlapping);
    // A body or phantom that left the world.
    void forgetCollidable(hkpCollidable const* collidable);
    void clearOverlaps();
    // The phantoms whose lists hold this one.
    std::vector<hkpPhantom*> const& getListingPhantoms() const { return m_listedBy; }

protected:
    hkpPhantom(hkpShape const* shape, hkUint32 filterInfo);
    // After a move: the list follows at once when in a world.
    void moved();

private:
    void tellRemoved(hkpCollidable const* collidable);
    // The other phantoms a refresh tells whether they overlap this one, in world order: those whose
    // boxes may meet this one's and those that list it, or every other one when the world's sweep
    // does not hold.
    void gatherPhantomsToTell(std::vector<hkpPhantom*>& out);
    // Keeps the listed phantom's list of those that list it.
    void noteListed(hkpCollidable const* collidable, bool listed);

    std::vector<hkpCollidable*> m_overlapping;
    std::vector<hkpPhantomOverlapListener*> m_listeners;
    // So a refresh finds the phantoms it must tell of an end without asking every phantom.
    std::vector<hkpPhantom*> m_listedBy;
    // Reused by every refresh of the overlaps, so a phantom that moves each frame allocates nothing.
    std::vector<hkpRigidBody*> m_scratchBodies;
    std::vector<hkpCollidable*> m_scratchNow;
    std::vector<hkpCollidable*> m_scratchBefore;
    std::vector<hkpPhantom*> m_scratchOthers;
    std::vector<std::size_t> m_scratchPlaces;
};
