/*
 * Each update asks the finder for the closest interactable entity and passes it to setEntityFound,
 * which swaps cursors only when the entity changes. mPushed records whether a push is outstanding,
 * so a change of target, a removal message and deactivation can all call handleCursorPopping
 * without popping twice. The removal message has to be handled because the entity is held between
 * updates as a plain pointer.
 */
#include "game/tools/QXInspectionCursor.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kQXInspectionCursorBucket = static_cast<eAllocBucket>(13);
} // namespace

QXInspectionCursor::QXInspectionCursor(IZKUMessageHandler& bus,
                                       QXClosestEntityUnderCursorFinder const& finder,
                                       ZKInteractionModeType const& mode, ZKPropertyKey const& cursorKey,
                                       int player)
    : ZKUListener(bus), mFinder(finder), mPlayer(player), mInteractable(mode),
      mCursorMap(ZKPropertyMapFactory().createPropertyMap(kQXInspectionCursorBucket)), mCursorKey(cursorKey)
{
    // The list points at a member of this object, so a memberwise copy would point into the
    // original.
    mOperators.push_back(&mInteractable);
    if (mCursorMap)
    {
        mCursorMap->setProperty(kPlayerIDToken, mPlayer, kQXInspectionCursorBucket);
    }
    bus.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

QXInspectionCursor::~QXInspectionCursor()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

void QXInspectionCursor::update()
{
    setEntityFound(mFinder.getClosest(mOperators));
}

void QXInspectionCursor::setEntityFound(IZKEntity* entity)
{
    if (entity == mpFound)
    {
        return;
    }
    // The old cursor goes before the new one is pushed, so this handler has at most one on the
    // stack.
    handleCursorPopping();
    if (entity != nullptr && mCursorMap)
    {
        if (auto const* const cursor = entity->getPropertyPointerConst<ZKStringToken>(mCursorKey))
        {
            mPushed = true;
            mCursorMap->setProperty(kCursorNameToken, *cursor, kQXInspectionCursorBucket);
            getMessageHandler().dispatchMessage(
                ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, mCursorMap));
        }
    }
    // The entity is remembered even when it names no cursor, so the lookup is not repeated while
    // it stays the closest.
    mpFound = entity;
    mFoundGUID = entity != nullptr ? entity->getId() : 0;
}

void QXInspectionCursor::handleCursorPopping()
{
    if (!mPushed)
    {
        return;
    }
    mPushed = false;
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, mCursorMap));
}

void QXInspectionCursor::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKAMsg::EntityRemovedFromWorld || mFoundGUID == 0)
    {
        return;
    }
    auto const* const removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    // Matching by GUID avoids touching mpFound, and the zero check above keeps "nothing found"
    // from matching.
    if (removed != nullptr && removed->getEntity().getGUID() == mFoundGUID)
    {
        mpFound = nullptr;
        mFoundGUID = 0;
        handleCursorPopping();
    }
}
