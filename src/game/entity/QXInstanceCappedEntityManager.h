#pragma once
#include "entity/ZKInstanceCappedEntityManager.h"

// The engine's instance caps with the game's item destruction: an entity removed to respect a cap
// disappears in the "particles/Impact_Touch.psys" effect, played where the entity stood
// ("Transform"). One per setting.
class QXInstanceCappedEntityManager : public ZKInstanceCappedEntityManager
{
public:
    static constexpr eAllocBucket kAllocBucketOperator = static_cast<eAllocBucket>(13);

    QXInstanceCappedEntityManager(IZKUMessageHandler& handler, IZKSettingManager& settings,
                                  IZKUTimekeeper const& time);

private:
    // Sends the particle message, filled with the entity's "Transform", at once.
    static ZKURefCountedPtr<IZKPropertyMapOperator> createItemDestructionOperator(IZKUMessageHandler& handler);
};
