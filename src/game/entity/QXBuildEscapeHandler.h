#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "game/entity/QXAnimalEscapePointMatchMap.h"
#include "game/entity/QXEscapePoint.h"

#include <cstddef>
#include <vector>

class IZKEntity;
class IZKEntityMgr;
class IZKEntityTeleporter;
class IZKErrorHandler;
class IZKPropertyMap;

// Keeps animals out of what is built over them. On "EntityBuilt" (unless the item has
// "NoBuildEscape") the entities inside the new item's bounds are taken away, save the animals, and
// each animal goes to an escape point of the item's or of the setting's "backdrop" entity, one
// animal a point, the animal nearest its best point choosing first; each is told the point's event
// ("EntityBuiltOn", to it alone). An animal left without a free point goes to the identity
// transform. Animals beyond the capacity stay where they are, and the item is reported.
// "TeleportAgent" puts the agent on the backdrop's first point. One per setting.
class QXBuildEscapeHandler final : public ZKUListener
{
public:
    using Points =
        std::vector<QXEscapePoint, ZKAllocator<QXEscapePoint, QXAnimalEscapePointMatch::kAllocBucket>>;

    // The backdrop's points are read now: it is made after the setting's entities.
    QXBuildEscapeHandler(IZKEntityTeleporter& teleporter, IZKUMessageHandler& bus, IZKEntityMgr& entities,
                         std::size_t capacity, IZKErrorHandler& errors);
    ~QXBuildEscapeHandler() override;
    QXBuildEscapeHandler(QXBuildEscapeHandler const&) = delete;
    QXBuildEscapeHandler& operator=(QXBuildEscapeHandler const&) = delete;

    void processMessage(ZKUMessage const& message) override;

    // The entity's "EscapePointsList" "EscapePoints", numbered from the first id; nothing without them.
    static void fillEscapePointArray(IZKPropertyMap const& entity, Points& list, int firstId);

    Points const& getPermanentPoints() const { return mPermanent; }

private:
    void handleEntityBuilt(IZKEntity const& built);
    void resolveContainedEntities(IZKEntity const& built);
    void teleportAgent(unsigned int guid);

    IZKEntityTeleporter& mTeleporter;
    IZKEntityMgr& mEntities;
    IZKErrorHandler& mErrors;
    QXAnimalEscapePointMatchMap mMatches;
    Points mPermanent;
    // The built item's own points, while its "EntityBuilt" is handled.
    Points mBuilt;
    std::vector<QXEscapePoint const*,
                ZKAllocator<QXEscapePoint const*, QXAnimalEscapePointMatch::kAllocBucket>>
        mCompleteSet;
    std::vector<ZKEntityHandle> mContained;
};
