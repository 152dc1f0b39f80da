/*
 * Exercises taking, keeping and showing photos, mostly by sending messages over a test bus. A
 * TakePhoto message makes the photo system look for a free slot, ask the screen for a picture,
 * store it in the registry and announce success or failure. After a success it takes no more until
 * it hears that the freeze has ended, which tests either send themselves or leave to the freeze
 * mode and its timer. The remaining tests read stored photos and thumbnails through URL loaders
 * and filters, or start the chain from a button press.
 */
#include "game/photo/QXPhotoSystem.h"

#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/photo/QXGUIPhotoFreezeMode.h"
#include "game/photo/QXPhotoFilters.h"
#include "game/photo/QXPhotoImageUrlLoader.h"
#include "game/photo/QXThumbnailGenerator.h"
#include "game/photo/QXThumbnailImageUrlLoader.h"
#include "game/setting/IZKThumbnailManager.h"
#include "game/tools/QXPhotoInputHander.h"
#include "input/ZKAInputState.h"
#include "input/ZKInputCommandInterpreter.h"
#include "logic/ZKADelayTimer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/IZKScreenShotGenerator.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNullPhoto.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Installs a system layer for its own lifetime. It leaves null behind, not the previous instance,
// so two of these must not be nested.
struct ScopedSal
{
    explicit ScopedSal(SAL& sal) { SAL::setInstance(&sal); }
    ~ScopedSal() { SAL::setInstance(nullptr); }
};

// A photo that counts its deletion.
class PhotoSystemTestPhoto : public ZKNullPhoto
{
public:
    PhotoSystemTestPhoto(unsigned int id, int& deleted) : mId(id), mDeleted(deleted) {}
    ~PhotoSystemTestPhoto() override { ++mDeleted; }
    unsigned int getId() const override { return mId; }

private:
    unsigned int mId;
    // Written to by the destructor, so the counter must outlive the registry that owns the photo;
    // the tests declare it first for that reason.
    int& mDeleted;
};

std::vector<unsigned int> photoSystemTestIds(IZKPhotoCollection& photos)
{
    std::vector<unsigned int> ids;
    for (unsigned long i = 0; i < photos.getPhotoCount(); ++i)
        ids.push_back(photos.getPhotoAt(i)->getId());
    return ids;
}

TEST(QXPhotoRegistryTest, PhotosAreKeptByAscendingIdAndAnIdAlreadyHeldReplacesItsPhoto)
{
    int deleted = 0;
    QXPhotoRegistry registry;
    // The registry takes ownership of each raw pointer. The ids arrive out of order to show that
    // sorting happens on insertion.
    for (unsigned int id : {30u, 10u, 20u})
        registry.addPhoto(new PhotoSystemTestPhoto(id, deleted));
    EXPECT_EQ(photoSystemTestIds(registry), (std::vector<unsigned int>{10, 20, 30}));

    auto* const replacement = new PhotoSystemTestPhoto(20, deleted);
    // Id 20 is already held, so the count stays at 3 and the old photo is deleted.
    registry.addPhoto(replacement);
    EXPECT_EQ(registry.getPhotoCount(), 3u);
    EXPECT_EQ(deleted, 1) << "the replaced photo is freed";
    EXPECT_EQ(registry.getPhotoWithID(20), replacement);

    // An unknown id or an index past the end gives the shared null photo, not a null pointer, so
    // callers can use the result without a check.
    EXPECT_EQ(registry.getPhotoWithID(99), &ZKNullPhoto::kNullPhoto);
    EXPECT_EQ(registry.getPhotoAt(3), &ZKNullPhoto::kNullPhoto);
    // Id 99 is not held and nothing happens; the deletion count rises from 1 to 2 through id 10
    // alone.
    registry.deletePhoto(99);
    registry.deletePhoto(10);
    EXPECT_EQ(photoSystemTestIds(registry), (std::vector<unsigned int>{20, 30}));
    EXPECT_EQ(deleted, 2);
    registry.clear();
    EXPECT_EQ(registry.getPhotoCount(), 0u);
    // The two photos left, 20 and 30, are freed by the clear: 2 + 2.
    EXPECT_EQ(deleted, 4);
}

class QXPhotoSlotsTest : public PropertyMapTest
{
};

// Gallery slots left are the gallery's maximum less the saved count. The exhibit's total is the
// smaller of that and its own maximum, and its available slots are the total less the photos held;
// none of these drops below zero. In the second case 44 - 40 leaves 4, the exhibit's total is
// min(10, 4) = 4, and two photos held leave 2.
TEST_F(QXPhotoSlotsTest, TheExhibitTakesNoMoreThanTheGalleryHasLeftAndNeverGoesBelowZero)
{
    struct Case
    {
        int maxGallery;
        int maxExhibit;
        int savedCount;
        // Decides whether the saved count is believed: with 7 it is ignored, with 11 it is used.
        unsigned int fileVersion;
        unsigned int photosHeld;
        unsigned int exhibitTotal;
        unsigned int exhibitAvailable;
        unsigned int galleryAvailable;
    };
    Case const cases[] = {
        {50, 10, 48, 11, 0, 2, 2, 2},
        // Photos taken since the save use exhibit slots but not yet gallery slots.
        {44, 10, 40, 11, 2, 4, 2, 4},
        // A file from before the photo count: nothing used.
        {44, 10, 40, 7, 0, 10, 10, 44},
        {44, 10, 43, 11, 3, 1, 0, 1},
        {44, 10, 60, 11, 0, 0, 0, 0},
    };
    for (Case const& c : cases)
    {
        int deleted = 0;
        // The exhibit's limit comes first here, the reverse of the order in the case table.
        QXPhotoParams const params{c.maxExhibit, c.maxGallery, 1};
        QXPhotoRegistry registry;
        QXGalleryPhotoSlots gallery(params, registry);
        QXExhibitPhotoSlots const exhibit(params, gallery, registry);
        ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
        saved->setProperty(kPhotoCountToken, c.savedCount, kAllocBucketGeneral);
        // Loaded while the registry is empty, so the photos added next stand for those taken since
        // the save.
        gallery.loadFromPropertyMap(*saved, c.fileVersion);
        // The ids must differ, as a repeated one would replace a photo instead of using another
        // slot.
        for (unsigned int id = 1; id <= c.photosHeld; ++id)
            registry.addPhoto(new PhotoSystemTestPhoto(id, deleted));
        EXPECT_EQ(exhibit.getTotalSlots(), c.exhibitTotal) << c.savedCount;
        EXPECT_EQ(exhibit.getAvailableSlots(), c.exhibitAvailable) << c.savedCount;
        EXPECT_EQ(gallery.getAvailableSlots(), c.galleryAvailable) << c.savedCount;
    }
}

TEST_F(QXPhotoSlotsTest, TheGallerySavesTheCountTakenAtPreparation)
{
    int deleted = 0;
    QXPhotoParams const params;
    QXPhotoRegistry registry;
    QXGalleryPhotoSlots gallery(params, registry);
    registry.addPhoto(new PhotoSystemTestPhoto(7, deleted));
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    gallery.saveToPropertyMap(*map);
    // The default of -1 tells a written 0 from a missing key. The count is 0 although a photo is
    // held, because no preparation has happened yet.
    EXPECT_EQ(map->getInt(kPhotoCountToken, -1), 0);
    gallery.prepareForSave();
    gallery.saveToPropertyMap(*map);
    EXPECT_EQ(map->getInt(kPhotoCountToken, -1), 1);
    // Preparation also moves the photo into the gallery's count: 44 - 1 = 43.
    EXPECT_EQ(gallery.getAvailableSlots(), 43u);
}

// The view, or nothing when the render target cannot be made.
class PhotoSystemTestScreen : public IZKScreenShotGenerator
{
public:
    ZKURefCountedPtr<IZKRTexture> generate(int width, int height) override
    {
        // Noted even when the shot then fails, so the list shows whether the screen was asked at
        // all.
        asked.push_back(std::to_string(width) + "x" + std::to_string(height));
        if (broken)
            return nullptr;
        return makeNoisyPicture(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }

    std::vector<std::string> asked;
    bool broken = false;
};

class QXPhotoSystemTest : public GameAppBusTest
{
protected:
    // The bus delivers before it returns, so a test can check the outcome on its next line.
    void takePhoto(int player = 0) { mBus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, player)); }
    // Plays the part of the freeze mode in tests that have none. Without it the photo system
    // ignores every request after a successful one.
    void freezeEnds() { mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFreezeEnded)); }
    // Every action carries all three properties, so those without use for a label are sent an
    // empty one.
    void act(char const* action, unsigned int id, ZKString const& label = ZKString())
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
        map->setProperty(kPhotoIDToken, id, kAllocBucketGeneral);
        map->setProperty(kPhotoLabelToken, label, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::PhotoAction, map));
    }
    // Takes a position in ascending id order, not an id. The reference holds until that photo is
    // deleted or the collection is cleared.
    IZKPhoto& photo(unsigned long index) { return *mPhotos.getPhotoCollection().getPhotoAt(index); }

    PhotoSystemTestScreen mScreen;
    // Starts at 100, so the first photo gets id 101 and the next 102.
    ZKUGUIDGenerator mIds{100};
    PixelTextureFactory mTextures;
    ZKJpegDecompressor mJpeg;
    RecordingErrorHandler mErrors;
    ZKATextureDecompressor mDecompressor{mTextures, mJpeg, mErrors};
    NullResourceManager mResources;
    // Labels from movies are converted through the system layer.
    SALWii mSal;
    ScopedSal mSalInstalled{mSal};
    // Built from references to the members above, so it has to come after them; members are
    // destroyed in reverse order, which also makes it go before they do.
    QXPhotoSystem mPhotos{mScreen, mBus, mIds, mDecompressor, mResources};
    HeardMessages mHeard{mBus, {QXMessageTypes::PhotoTaken, QXMessageTypes::PhotoFailed}};
};

TEST_F(QXPhotoSystemTest, OnePhotoPerFreezeOfTheConfiguredSizeWithTheCameraCursorsAnimation)
{
    struct CursorHeard : ZKUListener
    {
        explicit CursorHeard(IZKUMessageHandler& bus) : ZKUListener(bus)
        {
            bus.subscribeToMessage(ZKUIMessageVals::PlayCursorAnimation, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The cast depends on the one type subscribed to above being sent with a property map.
            ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal();
            cursors.push_back(std::string(map->getStringToken(kCursorNameToken).getStr().c_str()) + " " +
                              std::to_string(map->getInt(kPlayerIDToken)));
        }
        std::vector<std::string> cursors;
    } cursor(mBus);

    takePhoto(1);
    takePhoto(1);
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 1u) << "the second waits for the freeze to end";
    // One message for two requests: during a freeze a request is dropped silently, without even a
    // failure message.
    EXPECT_EQ(mHeard.types, (std::vector<unsigned int>{QXMessageTypes::PhotoTaken}));
    EXPECT_EQ(cursor.cursors, (std::vector<std::string>{"CameraAnimation 1"}));
    EXPECT_EQ(mScreen.asked, (std::vector<std::string>{"320x240"}));
    EXPECT_EQ(photo(0).getTexture()->getRalInfo().width, 320u);
    EXPECT_TRUE(mPhotos.isDirty());
    EXPECT_TRUE(mPhotos.requiresLoad());

    freezeEnds();
    takePhoto(0);
    // Consecutive ids show that the dropped request used none up.
    EXPECT_EQ(photoSystemTestIds(mPhotos.getPhotoCollection()), (std::vector<unsigned int>{101, 102}));
}

TEST_F(QXPhotoSystemTest, NoFreeSlotOrNoViewFailsWithoutAPhoto)
{
    // Ten is the exhibit's default limit. The gallery still has room for 44, so it is the exhibit
    // that runs out.
    for (int i = 0; i < 10; ++i)
    {
        takePhoto();
        freezeEnds();
    }
    EXPECT_EQ(mPhotos.getExhibitSlots().getAvailableSlots(), 0u);
    takePhoto();
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 10u);
    EXPECT_EQ(mHeard.types.back(), QXMessageTypes::PhotoFailed);
    // The slot is checked before the screen is asked, so the eleventh request leaves the list at
    // ten.
    EXPECT_EQ(mScreen.asked.size(), 10u) << "no screenshot without a slot";

    // Frees one slot, so that the next failure can come from the missing view alone.
    mPhotos.getPhotoRegistry().deletePhoto(101);
    mScreen.broken = true;
    mHeard.types.clear();
    takePhoto();
    EXPECT_EQ(mHeard.types, (std::vector<unsigned int>{QXMessageTypes::PhotoFailed}));
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 9u);
    mScreen.broken = false;
    // Sent with no freeze end in between: the failed attempt must not have left the system
    // waiting.
    takePhoto();
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 10u) << "a failure does not wait for a freeze";
}

TEST_F(QXPhotoSystemTest, AlbumActionsChangeThePhotosAndMarkThemChanged)
{
    takePhoto();
    freezeEnds();
    takePhoto();
    // Clearing drops the photos from memory and the changed mark with them, unlike the DeleteAll
    // action further down.
    mPhotos.clear();
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 0u);
    EXPECT_FALSE(mPhotos.isDirty());

    // The second photo's freeze was never ended, so that is done before taking more.
    freezeEnds();
    takePhoto();
    freezeEnds();
    takePhoto();
    freezeEnds();
    takePhoto();
    // Refers into photo 103: ids 101 and 102 went to the cleared photos, and clearing does not
    // restart the numbering.
    IZKPhotoInfo& info = photo(0).getPhotoInfo();
    act("Favorite", 103);
    EXPECT_TRUE(info.isFavorite());
    act("Favorite", 103);
    EXPECT_FALSE(info.isFavorite()) << "a second favourite restores the first state";

    std::string const longLabel(300, 'a');
    act("SavePhotoLabel", 103, ZKString(longLabel.c_str()));
    // A label of 300 characters is cut to 256.
    EXPECT_EQ(info.getLabel().length(), 256u);
    // No photo has id 999, so this and the next action change nothing.
    act("SavePhotoLabel", 999, ZKString("lost"));
    act("Favorite", 999);
    act("Delete", 104);
    EXPECT_EQ(photoSystemTestIds(mPhotos.getPhotoCollection()), (std::vector<unsigned int>{103, 105}));

    // The id is ignored for this action; 0 belongs to no photo here.
    act("DeleteAll", 0);
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 0u);
    EXPECT_TRUE(mPhotos.isDirty()) << "the file's photos are to be deleted too";
    mPhotos.clear();
    EXPECT_FALSE(mPhotos.isDirty());
}

TEST_F(QXPhotoSystemTest, WithoutAConfigurationFileTheDefaultsHold)
{
    // The null resource manager supplies no configuration, so these values come from the
    // parameters' own defaults.
    EXPECT_EQ(mPhotos.getCreationParams().compression.quality, 70);
    EXPECT_EQ(mPhotos.getCreationParams().compression.outputSize, 20480u);
    EXPECT_EQ(mPhotos.getCount(IQXCounter::kGalleryPhotos), 44);
    EXPECT_EQ(mPhotos.getCount(IQXCounter::kExhibitPhotos), 10);
    // A count type outside the two handled ones gives 0.
    EXPECT_EQ(mPhotos.getCount(static_cast<IQXCounter::CountType>(2)), 0);
    EXPECT_EQ(mPhotos.getVersion(), 1u);
}
} // namespace

namespace
{
class PhotoFreezeTestClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 5000;
};

class QXGUIPhotoFreezeModeTest : public QXPhotoSystemTest
{
protected:
    // In frames of 20 ms, as the game runs.
    void advance(unsigned int milliseconds)
    {
        // Part steps round up to a whole frame: 1020 ms is 51 frames, while 1010 would also run
        // 51.
        for (unsigned int step = 0; step < milliseconds; step += 20)
        {
            // The order matters: the keeper reads the clock and the timer reads the keeper, so
            // each has to be moved on before the next.
            mClock.now += 20;
            mKeeper.update();
            mTimer.update();
        }
    }

    PhotoFreezeTestClock mClock;
    // Takes the clock's current value as its start, so the clock must be declared, and thus
    // initialised, first.
    ZKUTimekeeper mKeeper{mClock, mClock.now};
    ZKADelayTimer mTimer{mKeeper};
    // Listens on the same bus as the inherited photo system, so a photo taken there starts the
    // freeze, and the end of the freeze makes the system ready again.
    QXGUIPhotoFreezeMode mFreeze{mBus, mTimer};
    HeardMessages mFreezeHeard{mBus,
                               {ZKUMsg::Pause, ZKUMsg::UnPause, QXMessageTypes::HideExhibitPlay,
                                QXMessageTypes::ShowExhibitPlay, QXMessageTypes::PhotoFreezeEnded}};
};

TEST_F(QXGUIPhotoFreezeModeTest, TheGameHoldsStillUntilASecondAfterTheLastPhoto)
{
    takePhoto();
    EXPECT_TRUE(mFreeze.isFrozen());
    advance(600);
    takePhoto();
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 1u) << "one photo per freeze";
    // A photo taken in the freeze some other way restarts the wait.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoTaken));
    // Now 1500 ms after the first photo but 900 ms after the last announcement. Had the wait not
    // been restarted, the freeze would be over.
    advance(900);
    EXPECT_TRUE(mFreeze.isFrozen()) << "1000 ms after the last photo, not the first";
    // The second announcement extends the freeze without pausing or hiding anything again.
    EXPECT_EQ(mFreezeHeard.types,
              (std::vector<unsigned int>{ZKUMsg::Pause, QXMessageTypes::HideExhibitPlay}));
    // Brings the wait to 1100 ms, past the 1000 ms limit.
    advance(200);
    EXPECT_FALSE(mFreeze.isFrozen());
    // The game resumes first, then the photo system is released, and the exhibit's display returns
    // last.
    EXPECT_EQ(mFreezeHeard.types,
              (std::vector<unsigned int>{ZKUMsg::Pause, QXMessageTypes::HideExhibitPlay, ZKUMsg::UnPause,
                                         QXMessageTypes::PhotoFreezeEnded, QXMessageTypes::ShowExhibitPlay}));
    // No call to freezeEnds() here: the freeze mode's own message has released the photo system.
    takePhoto();
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 2u) << "the taker is ready again";
}

TEST_F(QXGUIPhotoFreezeModeTest, AFreezeModeGoneLeavesNoCallbackBehind)
{
    {
        QXGUIPhotoFreezeMode second(mBus, mTimer);
        takePhoto();
        // One photo sets a callback for each freeze mode, the fixture's and the local one.
        EXPECT_EQ(mTimer.getCallbacks().size(), 2u);
    }
    // The local mode's destructor takes back its own callback and leaves the fixture's waiting.
    EXPECT_EQ(mTimer.getCallbacks().size(), 1u);
    advance(1020);
    // The remaining callback runs once and is removed.
    EXPECT_TRUE(mTimer.getCallbacks().empty());
}
} // namespace

namespace
{
// A photo whose two pictures are textures of their own.
class UrlTestPhoto : public ZKNullPhoto
{
public:
    explicit UrlTestPhoto(unsigned int id) : mId(id) {}
    unsigned int getId() const override { return mId; }
    ZKURefCountedPtr<IZKRTexture> getTexture() override { return full; }
    ZKURefCountedPtr<IZKRTexture> getThumbnailTexture() override { return thumbnail; }

    // Public, and separate from the thumbnail, so a test can tell by pointer which of the two a
    // loader returned.
    ZKURefCountedPtr<ZKRTexture> full{new ZKRTexture(ZKUResourceName(u"full"))};
    ZKURefCountedPtr<ZKRTexture> thumbnail{new ZKRTexture(ZKUResourceName(u"thumbnail"))};

private:
    unsigned int mId;
};

std::vector<ZKString> urlTestParts(std::initializer_list<char const*> parts)
{
    std::vector<ZKString> out;
    for (char const* part : parts)
        out.emplace_back(part);
    return out;
}

class QXImageUrlLoaderTest : public GameAppBusTest
{
};

TEST_F(QXImageUrlLoaderTest, TheLastPartChoosesTheThumbnailAndMalformedUrlsShowNothing)
{
    QXPhotoRegistry registry;
    // The registry owns the photo once it is added; this pointer is kept to reach its textures and
    // stays valid while the photo is held.
    auto* const photo = new UrlTestPhoto(7);
    registry.addPhoto(photo);
    QXPhotoImageUrlLoader loader(registry);
    EXPECT_EQ(loader.getType(), ZKStringToken("photo"));
    struct Case
    {
        std::initializer_list<char const*> parts;
        ZKRTexture* expected;
    };
    // The third part is the id and the fourth picks the picture, "1" for the thumbnail and "0" for
    // the full photo. A missing fourth part, an id not held, a negative or partly numeric id, or
    // any other choice gives nothing.
    Case const cases[] = {
        {{"img:", "photo", "7", "1"}, photo->thumbnail.get()},
        {{"img:", "photo", "7", "0"}, photo->full.get()},
        {{"img:", "photo", "7"}, nullptr},
        {{"img:", "photo", "8", "0"}, nullptr},
        {{"img:", "photo", "-7", "0"}, nullptr},
        {{"img:", "photo", "seven", "0"}, nullptr},
        {{"img:", "photo", "7x", "0"}, nullptr},
        // 2^32 + 7 would be photo 7 once cut to 32 bits.
        {{"img:", "photo", "4294967303", "0"}, nullptr},
        {{"img:", "photo", "99999999999999999999999", "0"}, nullptr},
        {{"img:", "photo", "7", "yes"}, nullptr},
    };
    // The third part labels a failure, so every case needs at least three parts.
    for (Case const& c : cases)
        EXPECT_EQ(loader.loadUrl(urlTestParts(c.parts)).get(), c.expected) << *(c.parts.begin() + 2);
}

class UrlTestThumbnails : public IZKThumbnailManager
{
public:
    ZKURefCountedPtr<IZKRTexture> getThumbnail(unsigned int guid) override
    {
        // Each request is recorded, which shows whether the loader reached the manager or answered
        // by itself.
        asked.push_back(guid);
        return guid == 42 ? ZKURefCountedPtr<IZKRTexture>(texture) : nullptr;
    }
    bool hasThumbnail(unsigned int guid) const override { return guid == 42; }
    bool setThumbnail(unsigned int, ZKURefCountedPtr<IZKRTexture> const&) override { return false; }
    void removeThumbnail(unsigned int) override {}
    void restrictThumbnailsToFamily(ZKStringToken const&) override {}
    void restrictThumbnailsToInstance(ZKStringToken const&) override {}
    void removeAllThumbnails() override {}
    void moveThumbnailToTextureMap(IZKPropertyMap&) override {}
    void loadThumbnailAndMoveToTextureMap(ZKUResourceName const&, IZKPropertyMap const&) override {}
    void prepareThumbnails() override {}

    ZKURefCountedPtr<ZKRTexture> texture{new ZKRTexture(ZKUResourceName(u"thumbnail"))};
    std::vector<unsigned int> asked;
};

TEST_F(QXImageUrlLoaderTest, AnEntityWithoutAThumbnailOrAMalformedIdShowsThePlaceholder)
{
    UrlTestThumbnails thumbnails;
    ZKURefCountedPtr<ZKRTexture> const placeholder(new ZKRTexture(ZKUResourceName(u"missing")));
    QXThumbnailImageUrlLoader loader(thumbnails, placeholder);
    EXPECT_EQ(loader.getType(), ZKStringToken("thumbnail"));
    // Without an id the result is nothing at all, not the placeholder.
    EXPECT_EQ(loader.loadUrl(urlTestParts({"img:", "thumbnail"})).get(), nullptr);
    EXPECT_EQ(loader.loadUrl(urlTestParts({"img:", "thumbnail", "42"})).get(), thumbnails.texture.get());
    // Id 43 is well formed but has no thumbnail. The last id is 2^32 + 42, which would find the
    // thumbnail of 42 if it were cut to 32 bits.
    for (char const* id : {"43", "", "abc", "4294967338"})
        EXPECT_EQ(loader.loadUrl(urlTestParts({"img:", "thumbnail", id})).get(), placeholder.get()) << id;
    EXPECT_EQ(loader.loadUrl(urlTestParts({"img:", "thumbnail", "-5"})).get(), placeholder.get());
    // The empty, non-numeric and oversized ids never reach the manager; the loader gives the
    // placeholder for them directly.
    EXPECT_EQ(thumbnails.asked, (std::vector<unsigned int>{42, 43, 0})) << "a negative id asks for 0";
}

ZKURefCountedPtr<IZKEntity> makeThumbnailTestEntity()
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    // Three different sizes, so that a mix-up between smallest, largest and current would show in
    // the framing message.
    map->setProperty(kAdultAnimalMinScaleToken, 0.8f, kAllocBucketGeneral);
    map->setProperty(kAdultAnimalMaxScaleToken, 1.5f, kAllocBucketGeneral);
    map->setProperty(kEntityScaleToken, 1.2f, kAllocBucketGeneral);
    return ZKURefCountedPtr<IZKEntity>(new ZKEntity(map));
}

std::vector<unsigned int> filterTestIds(IZKProducer<IZKPhoto>::Items const& photos)
{
    std::vector<unsigned int> ids;
    for (IZKPhoto* photo : photos)
        ids.push_back(photo->getId());
    return ids;
}

TEST_F(QXPhotoSystemTest, TheAlbumsThreeOrdersAndNothingForAnUnknownFilter)
{
    char16_t const* const labels[] = {u"Cub", u"Antelope", u"Bear"};
    for (char16_t const* label : labels)
    {
        takePhoto();
        freezeEnds();
        // Ids ascend, so the newest photo is the last one: 101 becomes Cub, 102 Antelope and 103
        // Bear.
        photo(mPhotos.getPhotoCollection().getPhotoCount() - 1).getPhotoInfo().setLabel(label);
    }
    photo(1).getPhotoInfo().setFavorite(true);
    QXPhotoFilters const filters(mPhotos.getPhotoCollection());
    // Starts with an entry in it, to show that the filter replaces the list's content instead of
    // adding to it.
    IZKProducer<IZKPhoto>::Items out{&ZKNullPhoto::kNullPhoto};
    filters.getPhotos(QXPhotoFilters::getDefaultFilter(), out);
    // Alphabetical by label: Antelope, Bear, Cub.
    EXPECT_EQ(filterTestIds(out), (std::vector<unsigned int>{102, 103, 101})) << "by label";
    filters.getPhotos(QXPhotoFilters::kRecent, out);
    // Newest first, which is descending id.
    EXPECT_EQ(filterTestIds(out), (std::vector<unsigned int>{103, 102, 101}));
    filters.getPhotos(QXPhotoFilters::kFavorites, out);
    EXPECT_EQ(filterTestIds(out), (std::vector<unsigned int>{102}));
    // A value that matches no filter still empties the list left by the call before.
    filters.getPhotos(static_cast<QXPhotoFilters::ePhotoFilters>(3), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(QXPhotoSystemTest, ThumbnailsFrameTheEntityAtItsSizeAndPutTheCameraBack)
{
    struct Heard : ZKUListener
    {
        explicit Heard(IZKUMessageHandler& bus) : ZKUListener(bus)
        {
            bus.subscribeToMessage(ZKAMsg::SwitchToSnapshotThumbnailMode, this);
            bus.subscribeToMessage(ZKAMsg::RevertFromSnapshotMode, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // Handled before the cast below, which is meant for the framing message and its
            // property map.
            if (message.getTypeId() == ZKAMsg::RevertFromSnapshotMode)
            {
                log.push_back("revert");
                return;
            }
            ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal();
            // std::to_string prints a float with six decimals, hence 0.800000 in the expected
            // text.
            log.push_back("frame " + std::to_string(map->getFloat(kMinimumSizeToken)) + " " +
                          std::to_string(map->getFloat(kMaximumSizeToken)) + " " +
                          std::to_string(map->getFloat(kCurrentSizeToken)));
        }
        std::vector<std::string> log;
    } heard(mBus);
    ZKURefCountedPtr<IZKEntity> const entity = makeThumbnailTestEntity();
    QXThumbnailGenerator thumbnails(mScreen, mBus);
    EXPECT_TRUE(thumbnails.generate(*entity));
    EXPECT_TRUE(thumbnails.generateLarge(*entity));
    mScreen.broken = true;
    EXPECT_FALSE(thumbnails.generate(*entity));
    EXPECT_EQ(mScreen.asked, (std::vector<std::string>{"128x128", "256x256", "128x128"}));
    // Three calls, each sending a framing message and a revert, the failed one included.
    ASSERT_EQ(heard.log.size(), 6u);
    EXPECT_EQ(heard.log[0], "frame 0.800000 1.500000 1.200000");
    EXPECT_EQ(heard.log[5], "revert") << "the camera goes back even when the view was not taken";
}

TEST_F(QXPhotoSystemTest, TheCameraButtonAsksForAPhotoOncePerPress)
{
    ZKAInputState state;
    ZKInputCommandInterpreter commands;
    commands.addCommandTrigger(0, IALButton::Wii_A);
    // The last argument, 2, is the player number that the photo request carries.
    QXPhotoInputHander handler(state, commands, 0, mBus, 2);
    struct Asked : ZKUListener
    {
        explicit Asked(IZKUMessageHandler& bus) : ZKUListener(bus)
        {
            bus.subscribeToMessage(QXMessageTypes::TakePhoto, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            players.push_back(static_cast<ZKUIntMessage const&>(message).getValue());
        }
        std::vector<int> players;
    } asked(mBus);
    handler.update();
    state.setButtonState(IALButton::Wii_A, true, 0);
    handler.update();
    // Moves the input state on with the button still held, so the next handler update sees a held
    // button and not a new press.
    state.update(0.1f);
    handler.update();
    // The requests are counted apart from the photos, because the photo system would ignore a
    // second request during the freeze and so hide a repeat.
    EXPECT_EQ(asked.players, (std::vector<int>{2}));
    EXPECT_EQ(mPhotos.getPhotoCollection().getPhotoCount(), 1u);
}
} // namespace
