/*
 * Turns one request into at most one photo, then stays closed until setReady is called. The map
 * for the cursor message is made once and reused, with the player's id rewritten for each photo.
 */
#include "game/photo/QXPhotoTaker.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/photo/IQXPhotoSlots.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/ZKNewPhotoCreator.h"
#include "ui/message/ZKUIMessageVals.h"

QXPhotoTaker::QXPhotoTaker(IQXPhotoSlots const& slots, ZKNewPhotoCreator& creator, IZKUMessageHandler& bus)
    : mSlots(slots), mCreator(creator), mBus(bus),
      mCursor(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    if (mCursor)
    {
        mCursor->setProperty(kCursorNameToken, ZKStringToken("CameraAnimation"), kAllocBucketGeneral);
    }
}

bool QXPhotoTaker::takePhoto(int playerId)
{
    if (!mReady)
    {
        return false;
    }
    // The slots are asked first, so no photo is made when none is free.
    if (mSlots.getAvailableSlots() == 0 || mCreator.createNewPhoto() == nullptr)
    {
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFailed));
        return false;
    }
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoTaken));
    if (mCursor)
    {
        mCursor->setProperty(kPlayerIDToken, playerId, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PlayCursorAnimation, mCursor));
    }
    // Reached after success alone; a failed attempt leaves mReady true, so the player can try
    // again at once.
    mReady = false;
    return true;
}
