/*
 * Spawns pooled objects on request and announces each attempt with a particle effect. The
 * constructor reads the limit, the descriptions and the optional operator from the configuration
 * once, while operate() looks up the particle names each time. The pool does the spawning, and its
 * null result is what marks the dispenser as empty.
 */
#include "game/tools/QXObjectDispenser.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/IZKEntity.h"
#include "entity/ZKRandomSpawningObjectPool.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <limits>
#include <utility>

QXObjectDispenser::QXObjectDispenser(ZKURefCountedPtr<IZKPropertyMap> configuration, IZKUMessageHandler& handler,
                                     IZKURandom const& random, IZKSettingManager const& settings,
                                     IZKUTimekeeper const& time)
    : ZKUListener(handler), mConfiguration(std::move(configuration))
{
    // The configuration is used without a check, so it must not be null; the factory makes sure of
    // that. Without "MaxDrops" the limit is the largest unsigned value, in effect no limit.
    unsigned int const maxDrops =
        mConfiguration->getPropertyConst<unsigned int>(kMaxDropsToken, std::numeric_limits<unsigned int>::max());
    mPool = std::make_unique<ZKRandomSpawningObjectPool>(handler, random, settings, time, maxDrops,
                                                         mConfiguration->getPropertyVector(kDescriptionsToken, nullptr));
    if (auto const* const held = mConfiguration->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(
            kOperatorToken))
    {
        mOperator = *held;
    }
    handler.subscribeToMessage(QXMessageTypes::ToolWellRemoveAll, this);
}

// Defined here, where ZKRandomSpawningObjectPool is a complete type; the header only declares it,
// and the unique_ptr needs the full type to delete it.
QXObjectDispenser::~QXObjectDispenser() = default;

void QXObjectDispenser::operate(IZKPropertyMap& map)
{
    auto const* const place = map.getPropertyPointerConst<ZKUTransform>(kTransformToken);
    if (place == nullptr)
    {
        return;
    }
    ZKUTransform spawnAt;
    if (auto const* const launch = map.getPropertyPointerConst<ZKUTransform>(kLaunchTransformToken))
    {
        // The launch transform is combined with the operated map's place, so the offset follows
        // that place's rotation. The other branch copies the position alone.
        launch->mult(*place, spawnAt);
    }
    else
    {
        spawnAt.setTranslation(place->getTranslation());
    }
    IZKEntity* const spawned = mPool->spawnObject(&spawnAt);
    // The operator is optional and acts on the new entity, not on the map that was operated on.
    if (spawned != nullptr && mOperator)
    {
        mOperator->operate(*spawned);
    }
    // Chosen after the spawn, because its outcome decides the effect. Either name may be absent,
    // and then that outcome is silent.
    auto const* const particles = mConfiguration->getPropertyPointerConst<ZKUResourceName>(
        spawned != nullptr ? kFullParticleSystemToken : kEmptyParticleSystemToken);
    if (particles != nullptr)
    {
        getMessageHandler().dispatchMessage(ZKUParticleAtTransformEventMessage(spawnAt, *particles, false));
    }
}

void QXObjectDispenser::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ToolWellRemoveAll)
    {
        // Empties the pool's entities but keeps the pool itself, so the dispenser can go on
        // spawning afterwards.
        mPool->getPool().removeEntities();
    }
}
