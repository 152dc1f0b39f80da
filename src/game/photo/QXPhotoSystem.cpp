/*
 * Wires the photo parts together and routes messages: "TakePhoto" goes to the taker and
 * "PhotoFreezeEnded" makes it ready again. Photos taken and photos loaded enter the same registry
 * through two separate counters, which lets isDirty tell new photos from those read back.
 */
#include "game/photo/QXPhotoSystem.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/photo/QXPhotoLoaderRegistrar.h"
#include "game/photo/QXPhotoParamInitializer.h"
#include "property/value/IZKPropertyMap.h"

QXPhotoSystem::QXPhotoSystem(IZKScreenShotGenerator& screenShots, IZKUMessageHandler& bus,
                             IZKUGUIDGenerator& guids, IZKTextureDecompressor& textures,
                             IZKUResourceManager& resources)
    : ZKUListener(1, bus), mCreation(readParams(resources, mParams)),
      mCompressor(mCompressors, mCreation.compression), mImages(textures, mDecompressor),
      mPhotoFactory(guids, mImages), mTaken(mRegistry), mLoaded(mRegistry),
      mCreator(mPhotoFactory, screenShots, mCompressor, mTaken, mCreation), mSavers(mRegistry),
      mGallerySlots(mParams, mRegistry), mExhibitSlots(mParams, mGallerySlots, mRegistry),
      mChanges(mRegistry), mActions(bus, mRegistry, mChanges), mTaker(mExhibitSlots, mCreator, bus)
{
    bus.subscribeToMessage(QXMessageTypes::TakePhoto, this);
    bus.subscribeToMessage(QXMessageTypes::PhotoFreezeEnded, this);
}

QXPhotoSystem::~QXPhotoSystem()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::TakePhoto, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::PhotoFreezeEnded, this);
}

ZKPhotoCreationParams QXPhotoSystem::readParams(IZKUResourceManager& resources, QXPhotoParams& params)
{
    // These values stay wherever the configuration gives none.
    ZKPhotoCreationParams creation{{70, 20480}, 320, 240};
    // The constructor of this temporary does the work, writing to both params and creation.
    QXPhotoParamInitializer(resources, params, creation);
    return creation;
}

void QXPhotoSystem::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::TakePhoto)
    {
        // "TakePhoto" has to be sent as a ZKUIntMessage, since the cast is unchecked; its value is
        // the player's id.
        mTaker.takePhoto(static_cast<ZKUIntMessage const&>(message).getValue());
    }
    else if (message.getTypeId() == QXMessageTypes::PhotoFreezeEnded)
    {
        mTaker.setReady();
    }
}

int QXPhotoSystem::getCount(CountType type) const
{
    switch (type)
    {
    case kGalleryPhotos:
        // The limit, not the number of photos held.
        return static_cast<int>(mGallerySlots.getTotalSlots());
    case kExhibitPhotos:
        return static_cast<int>(mExhibitSlots.getTotalSlots());
    }
    return 0;
}

void QXPhotoSystem::registerPhotoLoaders(IZKGameDataLoaderRegistry& registry)
{
    // mLoaded takes the photos read back, so a reload does not make the system dirty.
    QXPhotoLoaderRegistrar(registry, mBuilder, mImages, mLoaded);
}

// With 3 photos taken and then deleted in the album, the first half is false and mActions makes
// the result true.
bool QXPhotoSystem::isDirty() const
{
    // An album action after new photos (a deletion of them all, say) still has to reach the file.
    return (mTaken.getPhotoCount() > 0 && mRegistry.getPhotoCount() > 0) || mActions.isDirty();
}

void QXPhotoSystem::clear()
{
    // Empties the registry and resets both counters and the action flag, so isDirty and
    // requiresLoad turn false. The gallery's used count is kept.
    mTaken.reset();
    mLoaded.reset();
    mChanges.reset();
    mActions.reset();
}
