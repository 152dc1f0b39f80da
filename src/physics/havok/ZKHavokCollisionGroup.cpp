/*
 * Fetches a system group on the first successful request and keeps its id; mpWorld doubles as the
 * mark that none is held yet, and once it is cleared later calls no longer touch the world.
 */
#include "physics/havok/ZKHavokCollisionGroup.h"

#include "core/math/IZKErrorHandler.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpWorld.h"

unsigned int ZKHavokCollisionGroup::getCollisionGroupID() const
{
    if (mpWorld != nullptr)
    {
        auto* const filter = dynamic_cast<hkpGroupFilter*>(mpWorld->getCollisionFilter());
        if (filter == nullptr)
        {
            mErrors.report(
                "Collision group: the physics world has no group filter; no system group is given.");
            return 0;
        }
        mId = static_cast<unsigned int>(filter->getNewSystemGroup()) + 1;
        mpWorld = nullptr;
    }
    return mId;
}
