/*
 * Listens for one message type and answers it with another on the same bus, passing the same
 * property map along. The transform is edited in place inside that map, so the outgoing message
 * carries the turned transform. The turn has two parts, +Z onto the on-screen direction and then
 * camera space into world space, and the position is kept out of both.
 */
#include "entity/particle/ZKDirectionalParticleSweeper.h"

#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKDirectionalParticleSweeper::ZKDirectionalParticleSweeper(IZKUMessageHandler& bus,
                                                           IZKRCameraMgr const& cameras)
    : ZKUListener(bus), mBus(bus), mCalculator(cameras)
{
    bus.subscribeToMessage(ZKAMsg::ParticleTriggerInDirection, this);
}

void ZKDirectionalParticleSweeper::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKAMsg::ParticleTriggerInDirection || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    // Adds a default transform when the map has none, so the writes below have a slot in the map.
    ZKUTransform& transform = map->getPropertyWithAdd(kTransformToken, ZKUTransform(), kAllocBucketGeneral);
    ZKUVector3 const given = map->getPropertyConst<ZKUVector3>(kDirectionVectorToken, ZKUVector3());
    // Depth is dropped: (3, 4, 7) becomes (3, 4, 0), and (0.6, 0.8, 0) once normalized.
    ZKUVector3 direction(given.x, given.y, 0.0f);
    // Without an on-screen direction there is nothing to turn towards: the system plays as given.
    if (!direction.isPreciselyZero())
    {
        direction.normalize();
        ZKUTransform rotation;
        rotateFromPsysToCamera(direction, rotation);
        ZKUTransform cameraToWorld;
        mCalculator.generateCameraToWorldTransform(direction, ZKUCoord2D{}, cameraToWorld);
        ZKUVector3 const position = transform.getTranslation();
        // Cleared so that the turns act on the orientation alone; left in, it would be swung
        // around the origin with them.
        transform.setTranslation(ZKUVector3());
        // Turned on screen first, then into the world as the camera sees it.
        transform = (rotation * transform) * cameraToWorld;
        transform.setTranslation(position);
    }
    mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(map));
}

void ZKDirectionalParticleSweeper::rotateFromPsysToCamera(ZKUVector3& direction, ZKUTransform& rotation)
{
    ZKUVector3 axis;
    float angle = 0.0f;
    ZKUVector3(0.0f, 0.0f, 1.0f).calcAngleOfRotation(direction, axis, angle);
    rotation.set(angle, axis);
}
