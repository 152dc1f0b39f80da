#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntityOperator.h"

#include <vector>

class IZKEntityMgr;

// Collects the portable entities (those with "PortableForNewConstruction") that stand inside a
// container entity's footprint: the box of its scene's bodies, placed by its transform. Only x and
// z are compared, so what stands on or in the container counts whatever its height.
class ZKSelectContainedEntitiesOp : public IZKEntityOperator
{
public:
    using HandleList = std::vector<ZKEntityHandle>;

    // The container's bounds are taken now; a container without bodies contains nothing.
    ZKSelectContainedEntitiesOp(HandleList& out, ZKEntityHandle const& container, IZKEntityMgr const& entities);

    // Appends the entity's handle when it is portable and inside; always goes on.
    bool operateOnEnt(IZKEntity& entity) override;

    // The box of the entity's scene bodies (grown from the entity's origin) carried by its
    // transform; a flat box is made 2 high. False when the entity has no bodies.
    static bool getBounds(IZKEntity const& entity, ZKUVector3& min, ZKUVector3& max);

private:
    HandleList& mOut;
    ZKEntityHandle mContainer;
    IZKEntityMgr const& mEntities;
    ZKUVector3 mMin;
    ZKUVector3 mMax;
    bool mValid = false;
};
