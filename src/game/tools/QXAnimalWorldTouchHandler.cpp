/*
 * Passes an animal's touch on to the entity beneath it. A TouchWorld message supplies a position,
 * a ray from there along gravity finds what lies below, and the message's keys together with the
 * details of the hit are sent to that entity as an interaction. One parameter map is created in
 * the constructor and refilled for each touch that hits an entity.
 */
#include "game/tools/QXAnimalWorldTouchHandler.h"

#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "input/ZKInteractionType.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "input/ZKInteractionModeType.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr auto kWorldTouchParameterBucket = static_cast<eAllocBucket>(13);
// Animals touch for no player.
constexpr int kWorldTouchPlayer = -1;
} // namespace

QXAnimalWorldTouchHandler::QXAnimalWorldTouchHandler(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                                     IZKHavokPhysicsWorld const& physics,
                                                     ZKSurfaceTypeAttributeMapper const* surfaces)
    : ZKUListener(bus), mSettings(settings), mPhysics(physics),
      mParameters(ZKPropertyMapFactory().createPropertyMap(kWorldTouchParameterBucket)),
      mSender(ZKInteractionModeType::GeneralMode, kWorldTouchPlayer, surfaces)
{
    bus.subscribeToMessage(JVRMsg::TouchWorld, this);
}

QXAnimalWorldTouchHandler::~QXAnimalWorldTouchHandler()
{
    getMessageHandler().unsubscribeToMessage(JVRMsg::TouchWorld, this);
}

void QXAnimalWorldTouchHandler::processMessage(ZKUMessage const& message)
{
    // The type, the class and the map are all checked, so handleTouchWorld() can take the map by
    // reference.
    auto const* const touch = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (message.getTypeId() == JVRMsg::TouchWorld && touch != nullptr && touch->getVal())
    {
        handleTouchWorld(*touch->getVal());
    }
}

void QXAnimalWorldTouchHandler::handleTouchWorld(IZKPropertyMap const& touch)
{
    // Looked up for each touch, because the current setting may change during this object's life.
    // Without a setting or a ray cast the touch is dropped.
    IZKSetting const* const setting = mSettings.getSetting();
    IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr;
    if (rays == nullptr || !mParameters)
    {
        return;
    }
    ZKUVector3 const from = touch.getVector3(kPositionToken, ZKUVector3());
    ZKRayPickOutput hit;
    // The gravity vector itself is the ray, so its length is also the reach. With gravity (0, -10,
    // 0), a touch at (2, 1, 3) is tested down to (2, -9, 3), and ground further below is missed. A
    // hit that belongs to no entity is dropped as well.
    if (!rays->castRay(kCollisionLayerRayCollidesWithOnlyWorld, from, from + mPhysics.getGlobalGravity(), hit) ||
        !hit.entity.isValid())
    {
        return;
    }
    // The message's keys are copied first and the hit's values written after them, so the surface
    // types and the transform of the hit win over keys of the same name in the message.
    ZKPropertyCopierVisitorShallow copier(*mParameters);
    touch.acceptPropertyVisitor(copier);
    mParameters->setProperty(kSurfaceTypeToken, static_cast<eZKSurfaceType>(hit.surfaceType),
                             kWorldTouchParameterBucket);
    mParameters->setProperty(kSoundSurfaceTypeToken, static_cast<eZKSoundSurfaceType>(hit.surfaceSound),
                             kWorldTouchParameterBucket);
    ZKUTransform click;
    // Only the translation is set, so the transform tells where the touch landed but nothing of
    // the surface's direction.
    click.setTranslation(hit.position);
    mParameters->setProperty(kClickTransformToken, click, kWorldTouchParameterBucket);
    ZKInteractionType const type(touch.getPropertyConst<ZKIdentifier>(kTouchTypeIdToken, ZKIdentifier()).getToken());
    // The dereference relies on the isValid() test made right after the ray cast.
    mSender.sendInteractionToEntity(*hit.entity.operator->(), type, mParameters);
}
