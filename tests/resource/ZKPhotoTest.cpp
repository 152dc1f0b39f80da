/*
 * Checks how photos are taken, saved, loaded, sorted and filtered. In the PhotoTest fixture
 * takePhoto leaves a new photo in mTaken, save turns it into bytes, and load runs bytes through
 * three loaders that end in mLoaded. The ZKPhotoListTest cases do without pictures: they build
 * photos from an id, a label and a favourite mark, and mostly judge comparers and producers by the
 * ids that come out.
 */
#include "core/math/ZKUGUIDGenerator.h"
#include "render/IZKScreenShotGenerator.h"
#include "resource/IZKNewPhotoHandler.h"
#include "resource/IZKPhotoCollection.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKACompressedPhotoImageLoader.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAPhoto.h"
#include "resource/ZKAPhotoInfoLoader.h"
#include "resource/ZKAPhotoLoader.h"
#include "resource/ZKAPhotoProducer.h"
#include "resource/ZKAPhotoProducerBuilder.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKAlphabeticPhotoComparer.h"
#include "resource/ZKCompressedImageFactory.h"
#include "resource/ZKCompressedPhotoFactory.h"
#include "resource/ZKFavoritePhotoPredicate.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNewPhotoCreator.h"
#include "resource/ZKNullPhoto.h"
#include "resource/ZKPhotoBuilder.h"
#include "resource/ZKPhotoCreationParams.h"
#include "resource/ZKPhotoInfo.h"
#include "resource/ZKRecentPhotoComparer.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
class NoisyScreen : public IZKScreenShotGenerator
{
public:
    ZKURefCountedPtr<IZKRTexture> generate(int width, int height) override
    {
        return makeNoisyPicture(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    }
};

// The game's registry in small: owns the photos handed to it.
class PhotoRegistry : public IZKNewPhotoHandler, public IZKPhotoCollection
{
public:
    // Takes ownership of the raw pointer, so the same photo must not be handed over twice or
    // deleted elsewhere.
    void handleNewPhoto(IZKPhoto* photo) override { photos.emplace_back(photo); }
    // Lends the photo; index must be below getPhotoCount(), since the vector does not check it.
    IZKPhoto* getPhotoAt(unsigned long index) override { return photos[index].get(); }
    unsigned long getPhotoCount() const override { return photos.size(); }

    std::vector<std::unique_ptr<IZKPhoto>> photos;
};

class PhotoTest : public ::testing::Test
{
protected:
    PhotoTest()
    {
        // All three loaders get the same mBuilder because a photo's picture and information arrive
        // in separate blocks inside the photo block. Only the photo loader is given mLoaded.
        mRegistry.addLoader(new ZKAPhotoLoader(mBuilder, mLoaded));
        mRegistry.addLoader(new ZKACompressedPhotoImageLoader(mBuilder, mImages));
        mRegistry.addLoader(new ZKAPhotoInfoLoader(mBuilder));
    }

    // The photo returned already belongs to mTaken, so callers must not delete it. Null means the
    // picture could not be brought down to outputSize bytes.
    IZKPhoto* takePhoto(unsigned long outputSize = 20480)
    {
        ZKPhotoCreationParams const params{{70, outputSize}, 320, 240};
        ZKATextureCompressor compressor(mJpegFactory, params.compression);
        return ZKNewPhotoCreator(mPhotos, mScreen, compressor, mTaken, params).createNewPhoto();
    }
    static Bytes save(IZKPhoto& photo)
    {
        return writeWith([&](IZKStreamWriter& w) { w.writeBlock(photo); }, 32768);
    }
    // True says only that the reader met no corruption; whether a photo came out has to be read
    // from mLoaded.
    bool load(Bytes const& bytes)
    {
        SaveBuffer buffer(bytes);
        ZKAStreamReader reader(buffer.stream());
        reader.readAllBlocks(mRegistry, 1);
        return !reader.isCorrupt();
    }

    // The order of these members matters: each object is built after those it is given, and
    // mRegistry, declared last, is destroyed before the builder and factories its loaders use.
    ZKJpegDecompressor mJpeg;
    PixelTextureFactory mTextures;
    RecordingErrorHandler mErrors;
    ZKATextureDecompressor mDecompressor{mTextures, mJpeg, mErrors};
    ZKCompressedImageFactory mImages{mDecompressor, mJpeg};
    ZKUGUIDGenerator mIds{100};
    ZKCompressedPhotoFactory mPhotos{mIds, mImages};
    ZKJpegCompressorFactory mJpegFactory;
    NoisyScreen mScreen;
    PhotoRegistry mTaken;
    PhotoRegistry mLoaded;
    ZKPhotoBuilder mBuilder;
    ZKAGameDataLoaderRegistry mRegistry{true};
};

TEST_F(PhotoTest, ASavedPhotoLoadsWithItsIdLabelFavouriteAndEveryByte)
{
    IZKPhoto* const photo = takePhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(mTaken.photos.size(), 1u);
    EXPECT_EQ(photo->getId(), 101u);
    photo->getPhotoInfo().setLabel(u"Panda");
    photo->getPhotoInfo().setFavorite(true);
    Bytes const saved = save(*photo);
    // In order: photo header and id, picture header, length and bytes, then information header,
    // favourite mark, label length and five characters of two bytes, 20533 in all. The picture
    // fills its 20480 bytes however short the JPEG stream is.
    EXPECT_EQ(saved.size(), 10 + 4 + 10 + 4 + 20480 + 10 + 1 + 4 + 10u);

    ASSERT_TRUE(load(saved));
    ASSERT_EQ(mLoaded.photos.size(), 1u);
    IZKPhoto& loaded = *mLoaded.photos[0];
    EXPECT_EQ(loaded.getId(), 101u);
    EXPECT_TRUE(loaded.getPhotoInfo().getLabel() == u"Panda");
    EXPECT_TRUE(loaded.getPhotoInfo().isFavorite());
    EXPECT_EQ(save(loaded), saved) << "a second save is byte-identical, leftover bytes included";

    ZKURefCountedPtr<IZKRTexture> const thumbnail = loaded.getThumbnailTexture();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->getRalInfo().width, 160u);
    EXPECT_EQ(loaded.getTexture()->getRalInfo().width, 320u);

    // Room for the full 20480 bytes, so writing the leftover bytes too would succeed here and be
    // caught by the size check below.
    SaveBuffer file({}, 20480);
    unsigned int const written = loaded.writeToFile(file.stream());
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 20480u) << "only the JPEG stream is written";
    // The picture starts at byte 28, after 10 + 4 for the photo's header and id and 10 + 4 for the
    // picture's header and length.
    EXPECT_EQ(file.written(), Bytes(saved.begin() + 28, saved.begin() + 28 + written));
}

// Noise compresses poorly, so 320 by 240 pixels of it cannot fit in 300 bytes. The creator then
// returns null and hands nothing to mTaken.
TEST_F(PhotoTest, APictureThatFitsAtNoQualityMakesNoPhoto)
{
    EXPECT_EQ(takePhoto(300), nullptr);
    EXPECT_TRUE(mTaken.photos.empty());
}

struct DamagedPhotoCase
{
    char const* name;
    Bytes bytes;
};

TEST_F(PhotoTest, APhotoBlockMissingAPartOrCutShortHandsOverNoPhoto)
{
    auto const photoBlock = [](std::function<void(IZKStreamWriter&)> const& parts)
    {
        return writeWith(
            [&](IZKStreamWriter& w)
            {
                BlockSaver photo(kSaveBlockPhoto, 0,
                                 [&](IZKStreamWriter& p) { p.writeUnsignedInt(7), parts(p); });
                w.writeBlock(photo);
            });
    };
    // The length of 2 matches the bytes that follow, so the block itself is sound, but those bytes
    // are no JPEG and fail only when decoded.
    BlockSaver image(kSaveBlockPhotoImage, 0,
                     [](IZKStreamWriter& p) { p.writeUnsignedInt(2), p.writeShort(1); });
    BlockSaver info(kSaveBlockPhotoInfo, 0,
                    [](IZKStreamWriter& p) { p.writeBool(true), p.writeUnicodeString(u"x"); });
    // Claims 4294967280 bytes and supplies none. Adding 16 to that length in 32 bits gives 0, so a
    // sum could slip past a size check where the plain length would not.
    BlockSaver hugeImage(kSaveBlockPhotoImage, 0,
                         [](IZKStreamWriter& p) { p.writeUnsignedInt(0xFFFFFFF0u); });
    Bytes const whole = photoBlock([&](IZKStreamWriter& p) { p.writeBlock(image), p.writeBlock(info); });

    // In the last case, the 3 bytes cut off are the two of the character "x" and one of the
    // label's length before it.
    DamagedPhotoCase const cases[] = {
        {"no information", photoBlock([&](IZKStreamWriter& p) { p.writeBlock(image); })},
        {"no picture", photoBlock([&](IZKStreamWriter& p) { p.writeBlock(info); })},
        {"picture larger than its block",
         photoBlock([&](IZKStreamWriter& p) { p.writeBlock(hugeImage), p.writeBlock(info); })},
        {"cut short", Bytes(whole.begin(), whole.end() - 3)},
    };
    // The cases share one builder, so leftovers would show: if the first case left its picture
    // behind, the second, which brings only information, would complete a photo.
    for (DamagedPhotoCase const& c : cases)
    {
        load(c.bytes);
        EXPECT_TRUE(mLoaded.photos.empty()) << c.name;
    }
    EXPECT_TRUE(load(whole));
    ASSERT_EQ(mLoaded.photos.size(), 1u) << "the builder is left empty by every failed photo";
    EXPECT_EQ(mLoaded.photos[0]->getId(), 7u);
    EXPECT_EQ(mLoaded.photos[0]->getTexture(), nullptr) << "a picture that does not decode shows nothing";
    // One report in the whole test, so the four failed loads added none of their own.
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

// The caller owns the returned photo and must put it in a unique_ptr or a registry.
ZKAPhoto* labelled(unsigned int id, char16_t const* label, bool favorite = false)
{
    auto* const info = new ZKPhotoInfo();
    info->setLabel(label);
    info->setFavorite(favorite);
    return new ZKAPhoto(id, new ZKNullPhoto(), info);
}

TEST(ZKPhotoListTest, ComparersAndTheFavouritePredicate)
{
    std::unique_ptr<ZKAPhoto> const older(labelled(3, u"zebra", true));
    std::unique_ptr<ZKAPhoto> const newer(labelled(9, u"Zebra"));
    std::unique_ptr<ZKAPhoto> const same(labelled(9, u"zebras"));
    std::unique_ptr<ZKAPhoto> const unnamed(labelled(1, u""));

    ZKRecentPhotoComparer const recent;
    // The higher id is the newer photo, so 9 comes before 3. Photos with equal ids must not
    // precede each other in either direction, or a sort would have no consistent order.
    EXPECT_TRUE(recent.compare(*newer, *older));
    EXPECT_FALSE(recent.compare(*older, *newer));
    EXPECT_FALSE(recent.compare(*newer, *same));
    EXPECT_FALSE(recent.compare(*same, *newer));

    ZKAlphabeticPhotoComparer const alphabetic;
    EXPECT_TRUE(alphabetic.compare(*newer, *older)) << "capitals first";
    EXPECT_TRUE(alphabetic.compare(*older, *same)) << "a label before a longer one it begins";
    EXPECT_FALSE(alphabetic.compare(*same, *older));
    EXPECT_TRUE(alphabetic.compare(*unnamed, *newer));
    EXPECT_FALSE(alphabetic.compare(*older, *older));

    ZKFavoritePhotoPredicate const favorite;
    EXPECT_TRUE(favorite.check(*older));
    EXPECT_FALSE(favorite.check(*newer));
    EXPECT_FALSE(favorite.check(ZKNullPhoto::kNullPhoto));
}

// Two photos must replace the five placeholders; appending would leave seven entries.
TEST(ZKPhotoListTest, TheProducerListsTheCollectionInPlaceOfWhatTheListHeld)
{
    PhotoRegistry registry;
    registry.handleNewPhoto(labelled(1, u"a"));
    registry.handleNewPhoto(labelled(2, u"b"));
    ZKAPhotoProducer producer(registry);
    ZKAPhotoProducer::Items items(5, &ZKNullPhoto::kNullPhoto);
    producer.produce(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getId(), 1u);
    EXPECT_EQ(items[1]->getId(), 2u);
}
std::vector<unsigned int> idsOf(ZKAPhotoProducer::Items const& items)
{
    std::vector<unsigned int> ids;
    for (IZKPhoto const* photo : items)
    {
        ids.push_back(photo->getId());
    }
    return ids;
}

TEST(ZKPhotoListTest, TheBuilderListsFavouritesAndSortsOverTheCollection)
{
    PhotoRegistry registry;
    registry.handleNewPhoto(labelled(4, u"okapi", true));
    registry.handleNewPhoto(labelled(2, u"Lion"));
    registry.handleNewPhoto(labelled(9, u"emu", true));
    registry.handleNewPhoto(labelled(6, u""));
    ZKAPhotoProducerBuilder const builder(registry);

    struct Case
    {
        char const* name;
        // A raw pointer, because elements of an initializer list are const and a unique_ptr could
        // not be moved out of them. The loop body takes ownership.
        IZKProducer<IZKPhoto>* producer;
        std::vector<unsigned int> ids;
    };
    // By label the order is "", "Lion", "emu", "okapi", as a capital L sorts before a small e,
    // which gives the ids 6, 2, 9, 4.
    for (Case const& c : {
             Case{"favourites in collection order",
                  builder.createFilteredProducer(new ZKFavoritePhotoPredicate()),
                  {4, 9}},
             Case{"newest first", builder.createSortedProducer(new ZKRecentPhotoComparer()), {9, 6, 4, 2}},
             Case{"by label", builder.createSortedProducer(new ZKAlphabeticPhotoComparer()), {6, 2, 9, 4}},
         })
    {
        std::unique_ptr<IZKProducer<IZKPhoto>> const producer(c.producer);
        ZKAPhotoProducer::Items items(7, &ZKNullPhoto::kNullPhoto);
        producer->produce(items);
        EXPECT_EQ(idsOf(items), c.ids) << c.name;
    }
}

// Filtering an empty collection still clears the list, from three entries to none, while the null
// producer leaves its two entries untouched.
TEST(ZKPhotoListTest, TheBuilderOverAnEmptyCollectionAndItsNullProducer)
{
    PhotoRegistry registry;
    ZKAPhotoProducerBuilder const builder(registry);
    std::unique_ptr<IZKProducer<IZKPhoto>> const favourites(
        builder.createFilteredProducer(new ZKFavoritePhotoPredicate()));
    ZKAPhotoProducer::Items items(3, &ZKNullPhoto::kNullPhoto);
    favourites->produce(items);
    EXPECT_TRUE(items.empty());

    std::unique_ptr<IZKProducer<IZKPhoto>> const nothing(builder.createNullProducer());
    ZKAPhotoProducer::Items held(2, &ZKNullPhoto::kNullPhoto);
    nothing->produce(held);
    EXPECT_EQ(held, ZKAPhotoProducer::Items(2, &ZKNullPhoto::kNullPhoto));
}
} // namespace
