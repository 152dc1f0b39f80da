/*
 * Answers a force request by combining two sources: the message names the entity and the strength,
 * while the player's current pick supplies the direction. The entity is looked up again in the
 * current setting for each request, so no entity pointer is kept between messages.
 */
#include "game/tools/QXEntityApplyForceFromCameraController.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"


QXEntityApplyForceFromCameraController::QXEntityApplyForceFromCameraController(IZKUMessageHandler& handler,
                                                                               IZKSettingManager const& settings,
                                                                               ZKRayPickOutput const& pick)
    : ZKUListener(handler), mSettings(settings), mPick(pick)
{
    handler.subscribeToMessage(QXMessageTypes::ApplyPointerForceToObject, this);
}

void QXEntityApplyForceFromCameraController::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKSetting const* const setting = mSettings.getSetting();
    // There may be no current setting, and then there is no entity manager to search.
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (request == nullptr || !request->getVal() || entities == nullptr)
    {
        return;
    }
    IZKPropertyMap const& map = *request->getVal();
    IZKEntity* const entity = entities->getEntityByGUID(map.getUnsignedInt(kGUIDToken, 0u));
    // The pick serves as a validity test and a source for the normal; the entity pushed is the one
    // named by GUID.
    if (entity == nullptr || !mPick.entity.isValid())
    {
        return;
    }
    // The minus sign turns the outward normal inward: normal (0, 1, 0) with magnitude 5 gives (0,
    // -5, 0). A missing magnitude gives a zero impulse.
    applyForce(*entity, -mPick.normal * map.getFloat(kForceMagnitudeToken, 0.0f));
}

void QXEntityApplyForceFromCameraController::applyForce(IZKEntity& entity, ZKUVector3 const& force)
{
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(entity))
    {
        physics->applyImpulse(force);
    }
}
