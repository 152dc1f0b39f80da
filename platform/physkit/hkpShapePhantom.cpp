/*
 * Keeps a shape at a transform together with the box round it, and asks the world which bodies it
 * touches. Each change of transform or shape refreshes the box first and then calls moved(), so
 * whatever that sets off finds the new box. Contact queries need a world; without one they report
 * and leave the collector alone.
 */
#include "physkit/hkpShapePhantom.h"

#include "physkit/hkError.h"
#include "physkit/hkpCdBodyPairCollector.h"
#include "physkit/hkpCdPointCollector.h"
#include "physkit/hkpCollidableQuery.h"
#include "physkit/hkpCollisionInput.h"
#include "physkit/hkpFinite.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"

namespace
{
constexpr int kPhantomReport = 0x6B50484E;

bool inAWorld(hkpWorld const* world)
{
    if (world)
        return true;
    hkError::report(kPhantomReport, "a phantom in no world was asked what it touches");
    return false;
}
} // namespace

hkpShapePhantom::hkpShapePhantom(hkpShape const* shape, hkTransform const& transform, hkUint32 filterInfo)
    : hkpPhantom(shape, filterInfo)
{
    if (hkpFinite::check(transform, "phantom transform"))
        m_transform = transform;
    refreshAabb();
}

void hkpShapePhantom::calcAabb(hkAabb& aabb) const
{
    // A shape can change in place without the phantom moving. The box is then worked out afresh
    // for each call, without being stored, until the next refreshAabb().
    if (m_aabbRevision == hkpShape::getRevision())
        aabb = m_aabb;
    else
        computeAabb(aabb);
}

void hkpShapePhantom::computeAabb(hkAabb& aabb) const
{
    if (getCollidable()->getShape())
        getCollidable()->getShape()->getAabb(m_transform, 0.0f, aabb);
    else
        aabb = {m_transform.m_translation, m_transform.m_translation};
}

void hkpShapePhantom::refreshAabb()
{
    // The count is read before the box is computed, so a shape change in between leaves the box
    // marked stale, not current.
    m_aabbRevision = hkpShape::getRevision();
    computeAabb(m_aabb);
}

void hkpShapePhantom::setTransform(hkTransform const& transform)
{
    if (!hkpFinite::check(transform, "phantom transform"))
        return;
    m_transform = transform;
    refreshAabb();
    moved();
}

void hkpShapePhantom::setPosition(hkVector4 const& position)
{
    hkTransform t = m_transform;
    t.m_translation = {position.x, position.y, position.z, 0.0f};
    setTransform(t);
}

void hkpShapePhantom::setShape(hkpShape const* shape)
{
    // The new reference comes first, so that passing the shape already held cannot free it midway.
    if (shape)
        shape->addReference();
    if (getCollidable()->getShape())
        getCollidable()->getShape()->removeReference();
    setShapeOfCollidable(shape);
    refreshAabb();
    moved();
}

void hkpShapePhantom::getClosestPoints(hkpCdPointCollector& collector, hkpCollisionInput const* input) const
{
    if (!inAWorld(getWorld()))
        return;
    hkReal const tolerance = input ? input->m_tolerance : getWorld()->getCollisionInput()->m_tolerance;
    hkpCollidableQuery::closestPoints(*getWorld(), *getCollidable(), tolerance,
                                      [&](hkpCollidable const& other, hkContactPoint const& contact) {
                                          // The limit is read again for each contact, so a
                                          // collector that lowers it while collecting narrows what
                                          // follows.
                                          if (contact.getDistance() <= collector.m_earlyOutDistance)
                                              collector.addCdPoint({contact, getCollidable(), &other});
                                          return true;
                                      });
}

void hkpShapePhantom::getPenetrations(hkpCdBodyPairCollector& collector, hkpCollisionInput const* input) const
{
    if (inAWorld(getWorld()))
        getWorld()->getPenetrations(getCollidable(), input ? *input : *getWorld()->getCollisionInput(), collector);
}
