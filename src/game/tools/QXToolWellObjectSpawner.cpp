/*
 * Listens for tool-well releases from construction to destruction and, on one that concerns its
 * player, destroys the tracked entity if it carries the tool-well source key.
 */
#include "game/tools/QXToolWellObjectSpawner.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXToolWellObjectSpawner::QXToolWellObjectSpawner(IZKUMessageHandler& bus, IZKSettingManager const& settings,
                                                 ZKEntityTracker& tracker, int player)
    : ZKUListener(bus), mSettings(settings), mPlayer(player), mTracker(tracker)
{
    bus.subscribeToMessage(QXMessageTypes::ToolWellItemReleased, this);
}

QXToolWellObjectSpawner::~QXToolWellObjectSpawner()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::ToolWellItemReleased, this);
}

void QXToolWellObjectSpawner::processMessage(ZKUMessage const& message)
{
    auto const* const released = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = released != nullptr ? released->getVal().get() : nullptr;
    // The player is also the default, so a map that names nobody passes: for player 1 a missing id
    // reads as 1, while an id of 0 returns here. A message without a map passes too.
    if (map != nullptr && map->getInt(kPlayerIDToken, mPlayer) != mPlayer)
    {
        return;
    }
    ZKEntityHandle item = mTracker.getEntityOrReleasedEntity();
    IZKEntity* const entity = item.operator->();
    IZKSetting* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entity == nullptr || entities == nullptr || (*entity)[kToolWellSourceToken].getBaseValue() == nullptr)
    {
        return;
    }
    // The tracker lets go while the entity still exists. The raw pointer was taken earlier, so the
    // destroy call does not depend on what the tracker holds now.
    mTracker.releaseEntity();
    entities->destroyEntity(entity);
}
