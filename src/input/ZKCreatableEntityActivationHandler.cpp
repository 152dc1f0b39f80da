/*
 * Keeps a table of entity wrappers by name and at most one chosen, mCurrent. Messages and
 * activation meet in activateEntity, which takes the old entity out of the world before it puts
 * the new one in. mCurrentName is kept apart from mCurrent, so a message can set it while inactive
 * and the next activation reads it.
 */
#include "input/ZKCreatableEntityActivationHandler.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKPointerInterpreter.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
ZKStringToken const kDefaultEntityName("Default");
}

ZKCreatableEntityActivationHandler::ZKCreatableEntityActivationHandler(
    IZKUMessageHandler& bus, IIALInputState const& state, ZKPointerInterpreter& pointer,
    unsigned int messageType, ZKUTransform const& placement, int player)
    : ZKUListener(bus), mCurrentName(kDefaultEntityName), mPlacement(placement), mMessageType(messageType),
      mPlayer(player), mState(state), mPointer(pointer)
{
    bus.subscribeToMessage(messageType, this);
}

ZKCreatableEntityActivationHandler::~ZKCreatableEntityActivationHandler()
{
    getMessageHandler().unsubscribeToMessage(mMessageType, this);
}

void ZKCreatableEntityActivationHandler::addEntity(ZKURefCountedPtr<ZKCreatableEntityWrapper> const& wrapper,
                                                   ZKStringToken const& name)
{
    // If the replaced wrapper is the one shown, mCurrent still holds it, so its entity stays until
    // the next change.
    mWrappers[name] = wrapper;
}

void ZKCreatableEntityActivationHandler::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = request != nullptr ? request->getVal().get() : nullptr;
    int const* const player = map != nullptr ? map->getPropertyPointerConst<int>(kPlayerIDToken) : nullptr;
    ZKStringToken const* const name =
        map != nullptr ? map->getPropertyPointerConst<ZKStringToken>(kNameToken) : nullptr;
    // A message of another class, or one lacking either key, ends up null here and is ignored like
    // one for another player.
    if (player == nullptr || name == nullptr || *player != mPlayer)
    {
        return;
    }
    mCurrentName = *name;
    activateEntity(mCurrentName);
}

void ZKCreatableEntityActivationHandler::activate()
{
    // Set first, since activateEntity does nothing while this is false.
    mActive = true;
    activateEntity(mCurrentName);
    mPointer.captureMouse(true, false, 0, 0);
    mState.getPointerPosition(mSavedX, mSavedY);
}

void ZKCreatableEntityActivationHandler::deactivate()
{
    mCurrentName = kDefaultEntityName;
    deactivateEntity();
    // Without an activation there is no capture to undo and no saved position to return to.
    if (mActive)
    {
        mPointer.captureMouse(false, true, mSavedX, mSavedY);
    }
    mActive = false;
}

void ZKCreatableEntityActivationHandler::handleDelayCallback(unsigned int)
{
    activate();
}

void ZKCreatableEntityActivationHandler::activateEntity(ZKStringToken const& name)
{
    if (!mActive)
    {
        return;
    }
    deactivateEntity();
    auto const found = mWrappers.find(name);
    // An unknown name clears mCurrent, so nothing is shown.
    mCurrent = found != mWrappers.end() ? found->second : ZKURefCountedPtr<ZKCreatableEntityWrapper>();
    if (mCurrent)
    {
        // Written at each showing and before the creation, so the entity is made with the
        // placement's present value.
        mCurrent->getCreationMap().setProperty(kTransformToken, mPlacement, static_cast<eAllocBucket>(13));
        mCurrent->addEntityToWorld();
    }
}

void ZKCreatableEntityActivationHandler::deactivateEntity()
{
    if (mCurrent)
    {
        // mCurrent is kept; a second call destroys nothing more, because the wrapper forgets its
        // entity once removed.
        mCurrent->removeEntityFromWorld();
    }
}
