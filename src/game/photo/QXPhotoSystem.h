/*
 * Holds the photo pipeline as members joined by reference. A new photo passes from mTaker, which
 * checks mExhibitSlots, to mCreator and on through mTaken into mRegistry; photos read from the
 * file come in through mBuilder and mLoaded instead. For a save, prepareForSave comes first, then
 * the serializable and the saver collection supply the data. Members are built in the order they
 * are declared, and some need an earlier one to be finished.
 */
#pragma once
#include "core/message/ZKUListener.h"
#include "game/photo/IQXCounter.h"
#include "game/photo/QXExhibitPhotoSlots.h"
#include "game/photo/QXGalleryPhotoSlots.h"
#include "game/photo/QXNewPhotoHandler.h"
#include "game/photo/QXPhotoActionListener.h"
#include "game/photo/QXPhotoChangeHandler.h"
#include "game/photo/QXPhotoParams.h"
#include "game/photo/QXPhotoRegistry.h"
#include "game/photo/QXPhotoSaverCollection.h"
#include "game/photo/QXPhotoTaker.h"
#include "game/setting/save/IQXPhotoSaveSystem.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKCompressedImageFactory.h"
#include "resource/ZKCompressedPhotoFactory.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNewPhotoCreator.h"
#include "resource/ZKPhotoBuilder.h"
#include "resource/ZKPhotoCreationParams.h"

class IZKScreenShotGenerator;
class IZKTextureDecompressor;
class IZKUGUIDGenerator;
class IZKUResourceManager;

// Everything the photos need: their parameters, compression, the registry of the photos that
// exist, the slots that limit how many are taken, the taker that answers "TakePhoto", the album's
// actions and the hooks through which the photographs file saves and reloads them.
class QXPhotoSystem final : public ZKUListener, public IQXPhotoSaveSystem, public IQXCounter
{
public:
    QXPhotoSystem(IZKScreenShotGenerator& screenShots, IZKUMessageHandler& bus, IZKUGUIDGenerator& guids,
                  IZKTextureDecompressor& textures, IZKUResourceManager& resources);
    ~QXPhotoSystem() override;

    void processMessage(ZKUMessage const& message) override;

    // The same object as getPhotoCollection returns: this view looks up and changes photos by id,
    // the other walks them by index.
    IZKPhotoRegistry& getPhotoRegistry() { return mRegistry; }
    IZKPhotoCollection& getPhotoCollection() { return mRegistry; }
    IQXPhotoSlots const& getExhibitSlots() const { return mExhibitSlots; }
    IQXPhotoSlots const& getGallerySlots() const { return mGallerySlots; }
    QXPhotoParams const& getParams() const { return mParams; }
    ZKPhotoCreationParams const& getCreationParams() const { return mCreation; }
    QXPhotoTaker& getTaker() { return mTaker; }
    int getCount(CountType type) const override;

    IZKPropertyMapSerializable& getSerializable() override { return mGallerySlots; }
    IZKGameDataSaverCollection& getSaverCollection() override { return mSavers; }
    void registerPhotoLoaders(IZKGameDataLoaderRegistry& registry) override;
    bool isDirty() const override;
    // An album edit alone makes isDirty true but not this.
    bool requiresLoad() const override { return mTaken.getPhotoCount() > 0; }
    void clear() override;
    // Must run before the serializable is written, or "PhotoCount" keeps its old number.
    void prepareForSave() override { mGallerySlots.prepareForSave(); }
    unsigned int getVersion() const override { return static_cast<unsigned int>(mParams.saveFileVersion); }

private:
    static ZKPhotoCreationParams readParams(IZKUResourceManager& resources, QXPhotoParams& params);

    // Has to precede mCreation: readParams fills it while mCreation is being built, and its
    // defaults would otherwise be written over the configured values.
    QXPhotoParams mParams;
    // Precedes mCompressor, which is given its compression settings.
    ZKPhotoCreationParams mCreation;
    ZKJpegCompressorFactory mCompressors;
    ZKATextureCompressor mCompressor;
    ZKJpegDecompressor mDecompressor;
    ZKCompressedImageFactory mImages;
    ZKCompressedPhotoFactory mPhotoFactory;
    // Owns the photos. Declared after mImages and mPhotoFactory, it is destroyed, and frees the
    // photos, before those two.
    QXPhotoRegistry mRegistry;
    QXNewPhotoHandler mTaken;
    // Kept apart from mTaken so that a load does not look like new photos.
    QXNewPhotoHandler mLoaded;
    ZKNewPhotoCreator mCreator;
    QXPhotoSaverCollection mSavers;
    ZKPhotoBuilder mBuilder;
    QXGalleryPhotoSlots mGallerySlots;
    QXExhibitPhotoSlots mExhibitSlots;
    QXPhotoChangeHandler mChanges;
    QXPhotoActionListener mActions;
    QXPhotoTaker mTaker;
};
