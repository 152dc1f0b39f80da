/*
 * Walks a world and passes its shaped bodies and its phantoms to the installed callbacks. The
 * handler is one pointer shared by all worlds, so it must outlive its installation. Either
 * callback may be null, which skips that half of the drawing.
 */
#include "physkit/hkpDebugDisplay.h"

#include "physkit/hkAabb.h"
#include "physkit/hkpPhantom.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

namespace
{
hkDebugDisplayHandler const* sHandler = nullptr;

hkUint32 colourOf(hkpRigidBody const& body)
{
    // The order decides the colour: a fixed or keyframed body keeps its own colour whether or not
    // it is active, and activity is asked only of the rest.
    if (body.isFixed())
        return hkpDebugDisplay::kFixedColour;
    if (body.getMotionType() == hkpMotion::MOTION_KEYFRAMED)
        return hkpDebugDisplay::kKeyframedColour;
    return body.isActive() ? hkpDebugDisplay::kActiveColour : hkpDebugDisplay::kSleepingColour;
}
} // namespace

void hkpDebugDisplay::setHandler(hkDebugDisplayHandler const* handler)
{
    sHandler = handler;
}

void hkpDebugDisplay::displayWorld(hkpWorld const& world)
{
    if (!sHandler)
        return;
    if (sHandler->m_displayGeometry)
        for (hkpRigidBody const* body : world.getRigidBodies())
            if (body->getShape())
                sHandler->m_displayGeometry(sHandler->m_user, *body->getShape(), body->getTransform(), colourOf(*body));
    if (sHandler->m_displayAabb)
        for (hkpPhantom const* phantom : world.getPhantoms())
        {
            hkAabb aabb;
            phantom->calcAabb(aabb);
            sHandler->m_displayAabb(sHandler->m_user, aabb, kPhantomColour);
        }
}
