/*
 * Checks the entity and the required keys, gathers the description's values into one Settings and
 * moves that into a new scene-node spawner. The map itself is passed along too, because the
 * controller reads its spawn nodes from it.
 */
#include "game/entity/world/QXSceneNodeSpawnerControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/world/QXSceneNodeSpawnerController.h"
#include "game/entity/world/QXRequiredKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

IZKController* QXSceneNodeSpawnerControllerFactory::createController(IZKUMessageHandler& handler,
                                                                     ZKEntityHandle& entity,
                                                                     ZKURefCountedPtr<IZKPropertyMap> description)
{
    static constexpr char const* kWhat = "A scene-node spawner";
    IZKEntity const* const self = entity.getConst();
    // The order matters: a null entity ends the test without a report, and the keys are then
    // checked in the listed order up to the first one missing. The getters below give no default
    // for the numbers and so rely on this.
    if (self == nullptr ||
        !QXRequiredKeys::hasAll(description, kWhat, mErrors,
                                {&kMinimumBlockingTimeToken, &kMaximumBlockingTimeToken, &kMaxDropsToken,
                                 &kDescriptionsToken, &kSpawnNodeListToken, &kLaunchOperatorToken, &kJumpScaleToken,
                                 &kLaunchScaleToken, &kLaunchMessageTypeToken, &kSpawnFromPoolMessageTypeToken,
                                 &kAddToPoolMessageTypeToken}))
    {
        return nullptr;
    }
    IZKPropertyMap const& map = *description;
    // An empty vector is only reported. The spawner is made all the same, since its own spawning
    // code copes with having no descriptions or no nodes.
    QXRequiredKeys::hasEntries(map, kDescriptionsToken, kWhat, mErrors);
    QXRequiredKeys::hasEntries(map, kSpawnNodeListToken, kWhat, mErrors);
    // Values are matched to the fields by position, so this order must follow the declaration of
    // Settings. Swapping two neighbours of one type, such as the jump and launch scales, would
    // still compile.
    QXSceneNodeSpawnerController::Settings settings{
        map.getFloat(kJumpScaleToken),
        map.getFloat(kLaunchScaleToken),
        map.getFloat(kMinimumBlockingTimeToken),
        map.getFloat(kMaximumBlockingTimeToken),
        map.getUnsignedInt(kMaxDropsToken),
        map.getUnsignedInt(kLaunchMessageTypeToken),
        map.getUnsignedInt(kSpawnFromPoolMessageTypeToken),
        map.getUnsignedInt(kAddToPoolMessageTypeToken),
        map.getPropertyVector(kDescriptionsToken, nullptr),
        map.getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kLaunchOperatorToken, nullptr)};
    return new (static_cast<eAllocBucket>(13)) QXSceneNodeSpawnerController(
        handler, mGUIDs.generateID(), mRandom, mTimekeeper, mEntities, *self, map, std::move(settings));
}
