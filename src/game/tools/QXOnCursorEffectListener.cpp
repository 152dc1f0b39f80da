/*
 * Turns an effect request for one player into a particle message placed at the cursor. The
 * constructor builds one property map with a transform and a particle system name, and
 * processMessage overwrites both in that map for each request it accepts, then dispatches it. The
 * subscription lasts from the constructor to the destructor.
 */
#include "game/tools/QXOnCursorEffectListener.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/file/ZKUResourceName.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
constexpr auto kCursorEffectBucket = ZKUParticleAtTransformEventMessage::kAllocBucketParticles;
}

QXOnCursorEffectListener::QXOnCursorEffectListener(IZKUMessageHandler& bus,
                                                   ZKToolPlaneCursorLocationHandler const& cursor, int player)
    : ZKUListener(bus), mParticle(createParticleMessagePropMap()), mCursor(cursor), mPlayer(player)
{
    bus.subscribeToMessage(QXMessageTypes::SpawnEffectAtCursor, this);
}

QXOnCursorEffectListener::~QXOnCursorEffectListener()
{
    // The bus was given this object's address in the constructor, so it has to be taken back
    // before the object goes away.
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::SpawnEffectAtCursor, this);
}

ZKURefCountedPtr<IZKPropertyMap> QXOnCursorEffectListener::createParticleMessagePropMap()
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kCursorEffectBucket));
    if (map)
    {
        // Both keys are added here because processMessage later fetches them by reference, without
        // a default.
        map->setProperty(kTransformToken, ZKUTransform::identity(), kCursorEffectBucket);
        map->setProperty(kParticleSystemToken, ZKUResourceName(), kCursorEffectBucket);
    }
    return map;
}

void QXOnCursorEffectListener::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = request != nullptr ? request->getVal().get() : nullptr;
    // A request without a player id reads as -1, so the listeners of players 0 and 1 both ignore
    // it.
    if (map == nullptr || !mParticle || map->getPropertyConst<int>(kPlayerIDToken, -1) != mPlayer)
    {
        return;
    }
    ZKUTransform& transform = mParticle->getProperty<ZKUTransform>(kTransformToken);
    transform.setTranslation(mCursor.getPosition());
    // A request that names no particle system puts a default name here, so the previous request's
    // effect is not played again.
    mParticle->getProperty<ZKUResourceName>(kParticleSystemToken) =
        map->getPropertyConst<ZKUResourceName>(kParticleSystemToken, ZKUResourceName());
    getMessageHandler().dispatchMessage(ZKUParticleAtTransformEventMessage(mParticle));
}
