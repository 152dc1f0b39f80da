/*
 * Turns an album message into a change: processMessage takes the action and photo id from the
 * message's map and compares the action with four tokens. Favourites and labels are written into
 * the photo's information, a single deletion goes through the change handler, and deleting
 * everything clears the registry directly.
 */
#include "game/photo/QXPhotoActionListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/photo/IQXPhotoChangeHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/IZKPhotoRegistry.h"

QXPhotoActionListener::QXPhotoActionListener(IZKUMessageHandler& bus, IZKPhotoRegistry& registry,
                                             IQXPhotoChangeHandler& changes)
    : ZKUListener(1, bus), mRegistry(registry), mChanges(changes)
{
    bus.subscribeToMessage(QXMessageTypes::PhotoAction, this);
}

QXPhotoActionListener::~QXPhotoActionListener()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::PhotoAction, this);
}

void QXPhotoActionListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != QXMessageTypes::PhotoAction || !message.isPropertyMapMessage())
    {
        return;
    }
    // Set before the map is read, so a message with no map or an unknown action counts as a change
    // too.
    mDirty = true;
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    ZKStringToken const& action = map->getStringToken(kUIActionToken, ZKStringToken());
    // QXPhotoRegistry answers an unknown id with the null photo, so the pointer is used below
    // without a null test.
    IZKPhoto* const photo = mRegistry.getPhotoWithID(map->getUnsignedInt(kPhotoIDToken, 0u));
    if (action == mFavorite)
    {
        photo->getPhotoInfo().setFavorite(!photo->getPhotoInfo().isFavorite());
    }
    else if (action == mDelete)
    {
        // The registry frees a photo it holds, so the pointer must not be used after this call.
        mChanges.handlePhotoDeleted(photo);
    }
    else if (action == mDeleteAll)
    {
        mRegistry.clear();
    }
    else if (action == mSaveLabel)
    {
        ZKUnicodeString label;
        label.convert(map->getString(kPhotoLabelToken, ZKString()).c_str());
        // Cut after the conversion, so the limit applies to the converted text.
        label.truncate(kMaxLabelLength);
        photo->getPhotoInfo().setLabel(label);
    }
}
