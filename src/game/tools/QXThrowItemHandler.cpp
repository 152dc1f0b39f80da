/*
 * Carries a throw from the player's gesture to the item. update() asks the interpreters for an
 * impulse, turns it into the world and passes it to throwItem(), while processMessage() reaches
 * throwItem() directly. The carried entity is read from a tracker shared with other code, so it
 * can change or vanish while messages are being dispatched.
 */
#include "game/tools/QXThrowItemHandler.h"

#include "ai/JVRMsg.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "entity/ZKEntityTracker.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/IQXThrowInterpreter.h"
#include "game/tools/IQXThrowResponse.h"
#include "input/eZKInputMode.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <utility>

QXThrowItemHandler::QXThrowItemHandler(IZKUMessageHandler& handler, IZKRCameraMgr const& cameras,
                                       IZKUTimekeeper const& time, ZKURefCountedPtr<IZKPropertyMap> data,
                                       ZKEntityTracker& tracker, IIALInputState const& state, int player,
                                       ZKPointerFreezer& freezer, IZKWindow const& window)
    : ZKUListener(handler), mFactory(handler, time, window, freezer), mTracker(tracker), mState(state), mPlayer(player),
      mDirections(cameras), mData(std::move(data)), mModeMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucket)),
      mTakeOffMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucket))
{
    // This map never changes afterwards, so leaveThrow() can send it again as it is.
    if (mModeMap)
    {
        mModeMap->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kAllocBucket);
        mModeMap->setProperty(kPlayerIDToken, player, kAllocBucket);
    }
    handler.subscribeToMessage(JVRMsg::ThrowItem, this);
    // A virtual call in a constructor runs this class's own version, even for a derived object.
    reinitialize();
}

QXThrowItemHandler::~QXThrowItemHandler()
{
    // Deleting the set deletes its interpreters with it.
    delete mpInterpreter;
}

void QXThrowItemHandler::activate()
{
    if (mpInterpreter != nullptr)
    {
        // Quiet, so that a gesture is dropped without cursor or input mode messages.
        mpInterpreter->reset(true);
    }
}

void QXThrowItemHandler::deactivate()
{
    activate();
}

void QXThrowItemHandler::reinitialize()
{
    // The pointer is overwritten right after the delete, and with null if no set could be made;
    // the other methods check for that.
    delete mpInterpreter;
    mpInterpreter = mFactory.createThrowInterpreter(mData, mState, mPlayer);
    if (mpInterpreter != nullptr)
    {
        mpInterpreter->reset(false);
    }
}

void QXThrowItemHandler::update()
{
    // With nothing carried any more the throw mode is left. The interpreters still run in this
    // frame, and a throw they report then ends in throwItem() for want of an entity.
    if (!mTracker.getEntity().isValid())
    {
        leaveThrow();
    }
    ZKUVector3 impulse{0.0f, 0.0f, 0.0f};
    if (mpInterpreter == nullptr || !mpInterpreter->update(impulse))
    {
        return;
    }
    // The interpreters' impulses are relative to the pointer, so they are turned before the throw;
    // one from a message skips this step.
    clampToFrustum(impulse);
    throwItem(impulse);
}

void QXThrowItemHandler::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (request == nullptr || !request->getVal())
    {
        return;
    }
    IZKPropertyMap const& map = *request->getVal();
    ZKEntityHandle const& handle = map.getEntityHandle(kEntityHandleToken, ZKEntityHandle::Null);
    // An invalid handle is refused first, so a message without an entity cannot match a tracker
    // that holds none. A message for another entity is ignored.
    if (handle.isValid() && handle.getGUID() == mTracker.getEntity().getGUID())
    {
        // A message without an impulse still throws: the item leaves the pointer and gets a zero
        // impulse.
        throwItem(map.getVector3(kImpulseToken, ZKUVector3{0.0f, 0.0f, 0.0f}));
    }
}

void QXThrowItemHandler::clampToFrustum(ZKUVector3& impulse) const
{
    ZKUCoord2D pointer;
    mState.getPointerPosition(pointer.x, pointer.y);
    mDirections.convertCameraToWorldDirection(impulse, pointer);
}

void QXThrowItemHandler::throwItem(ZKUVector3 const& impulse)
{
    // Copied before leaveThrow(), because taking the item off the cursor may empty the tracker.
    ZKEntityHandle item = mTracker.getEntity();
    // Comes before the entity test, so the throw mode is left even when there is nothing to throw.
    leaveThrow();
    IZKEntity* const entity = item.operator->();
    if (entity == nullptr)
    {
        return;
    }
    auto const* const response =
        std::as_const(*entity).getPropertyPointerConst<ZKURefCountedPtr<IQXThrowResponse>>(kThrowResponseToken);
    // The property may be there and still hold null, as for a kind without a response; the item is
    // then pushed through its physics.
    if (response != nullptr && *response)
    {
        // The response may drop the item's last other reference to it.
        ZKURefCountedPtr<IQXThrowResponse> const held(*response);
        held->onThrow(*entity, impulse);
        // A response replaces the push: the impulse is not applied to the body as well.
        return;
    }
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity))
    {
        physics->applyImpulse(impulse);
    }
}

void QXThrowItemHandler::leaveThrow()
{
    IZKUMessageHandler& bus = getMessageHandler();
    if (mModeMap)
    {
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mModeMap));
    }
    if (mTakeOffMap)
    {
        // Filled in anew each time, since the carried entity differs from throw to throw.
        mTakeOffMap->setProperty(kEntityHandleToken, mTracker.getEntity(), kAllocBucket);
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TakeEntityOffCursor, mTakeOffMap));
    }
}
