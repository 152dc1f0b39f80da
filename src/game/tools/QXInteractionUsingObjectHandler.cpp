/*
 * Joins a trigger, an optional wobbler and an ignorer that share knowledge of the carried entity.
 * A PutEntityOnCursor message sets that entity on the ignorer and writes its GUID into the
 * trigger's parameters; each update then runs the trigger before the wobbler. The ignorer and the
 * wobbler are owned here through raw pointers.
 */
#include "game/tools/QXInteractionUsingObjectHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXEntityOnCursorRequest.h"
#include "game/tools/QXRayPickOutputEntityIgnorer.h"
#include "game/tools/QXRolloverEntityWobbler.h"
#include "input/ZKInteractionModeType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kUsingObjectBucket = static_cast<eAllocBucket>(13);
} // namespace

QXInteractionUsingObjectHandler::QXInteractionUsingObjectHandler(
    IZKUMessageHandler& bus, IZKRayPickOutputFinder const& finder, int player,
    IZKRayPickOutputFinder::Operators const& operators, IZKSettingManager const& settings,
    ZKSurfaceTypeAttributeMapper const* surfaces, QXRolloverEntityWobbler* wobbler)
    : ZKUListener(bus), mOperators(operators),
      mpIgnorer(new (kUsingObjectBucket) QXRayPickOutputEntityIgnorer()),
      mTrigger(finder, ZKInteractionModeType::UsingObjectMode, bus, player, mOperators, surfaces),
      mSettings(settings), mPlayer(player), mpWobbler(wobbler)
{
    // mOperators is this handler's own copy, so adding the ignorer leaves the caller's list
    // unchanged.
    mOperators.push_back(mpIgnorer);
    if (mpWobbler != nullptr)
    {
        // The wobbler gets the same ignorer, so a single setEntity call serves both it and the
        // trigger.
        mpWobbler->addRayPickAccepter(mpIgnorer);
    }
    bus.subscribeToMessage(ZKAMsg::PutEntityOnCursor, this);
}

QXInteractionUsingObjectHandler::~QXInteractionUsingObjectHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::PutEntityOnCursor, this);
    // The wobbler was handed the ignorer's pointer, so it is deleted first; deleting a null
    // wobbler does nothing.
    delete mpWobbler;
    delete mpIgnorer;
}

void QXInteractionUsingObjectHandler::update()
{
    mTrigger.update();
    if (mpWobbler != nullptr)
    {
        mpWobbler->update();
    }
}

void QXInteractionUsingObjectHandler::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = request != nullptr ? request->getVal().get() : nullptr;
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    // The entity manager is fetched anew for each message, and without a current setting the
    // request is dropped.
    if (map == nullptr || entities == nullptr || map->getInt(kPlayerIDToken, -1) != mPlayer)
    {
        return;
    }
    IZKEntity const* const named = QXEntityOnCursorRequest::entity(*map);
    unsigned int const guid = named != nullptr ? named->getUnsignedInt(kGUIDToken, 0u) : 0u;
    // The entity in the request only supplies a GUID; the one used is what the manager returns for
    // it. With a GUID of 0 or a failed lookup, the previously carried entity and its GUID stay in
    // force.
    if (IZKEntity const* const carried = guid != 0 ? entities->getEntityByGUID(guid) : nullptr)
    {
        mpIgnorer->setEntity(carried);
        mTrigger.getParameters()->setProperty(kEntityInHandGUIDToken, guid, kUsingObjectBucket);
    }
}
