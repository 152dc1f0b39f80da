#pragma once
#include "entity/IZKEntityOperator.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

class IZKPickingRayProvider;

// Collects the entities that carry a key and picks the one whose direction from the pointer ray's
// start is closest in angle to the ray.
class QXNearestEntityToCursorFinder : public IZKEntityOperator
{
public:
    QXNearestEntityToCursorFinder(IZKPickingRayProvider const& ray, ZKPropertyKey key);

    // Collects entities that carry the key; always true.
    bool operateOnEnt(IZKEntity& entity) override;
    // Null when nothing was collected; the first collected while there is no ray (or it has no
    // length); on equal angles the earlier collected.
    IZKEntity* getNearestEntity() const;

private:
    IZKPickingRayProvider const& mRay;
    ZKPropertyKey mKey;
    std::vector<IZKEntity*> mEntities;
};
