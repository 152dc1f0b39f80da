/*
 * Checks how movie URLs become resource requests and textures for the Flash kit. A resource
 * manager in memory serves small byte arrays and records the names it is asked for; the opener and
 * the image creator of the fixture share it. Opening a common movie through the opener leaves a
 * record in the creator, and that record later decides in which folder the movie's bitmaps are
 * looked up, so tests open first and inspect the creator afterwards. The last two tests leave the
 * opener alone: one builds URLs from property maps, the other hands img: URLs to loaders by type.
 */
#include "ui/UITestSupport.h"

#include "flashkit/GFxLoader.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "render/FakeRALDevice.h"

#include "core/message/ZKUMessageManager.h"
#include "flashkit/GRefCountBase.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/material/ZKRTexture.h"
#include "ui/IZKGUIURLImageLoader.h"
#include "ui/ZKGFxFile.h"
#include "ui/ZKGFxFileOpener.h"
#include "ui/ZKGFxImageCreator.h"
#include "ui/ZKGFxImageInfo.h"
#include "ui/ZKGFxImageLoader.h"
#include "ui/ZKGFxURLBuilder.h"

#include <gtest/gtest.h>

namespace
{
constexpr eAllocBucket kTestBucket = static_cast<eAllocBucket>(4);

class ZKGFxFileOpenerTest : public testing::Test
{
protected:
    ZKGFxFileOpenerTest()
    {
        // This body runs after the members are built, so the creator and opener are constructed
        // before the bus is installed. Textures made in a test body find it in place.
        IZKUMessageHandler::setMessageManager(&mBus);
        // Keys are lowercase while tests ask in mixed case. The manager records the spelling it
        // was given, so case is folded at lookup and not by the opener.
        mResources.files[u"ui/flash/common/menus/shared.zuim"] = {1, 2, 3, 4, 5};
        mResources.files[u"ui/menus/main.zuim"] = {9, 8, 7};
    }

    ~ZKGFxFileOpenerTest() override
    {
        // Members are destroyed only after this body, when the bus is already uninstalled. The
        // creator and the textures are therefore let go here, while there is still a bus to leave.
        mCreator = GPtr<ZKGFxImageCreator>();
        mResources.textures.clear();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // Engine textures hear the bus for device resets.
    ZKUMessageManager mBus;
    MemoryRawResourceManager mResources;
    // Static and free of member access, so the initialiser of mSettings can call it while the
    // fixture is still under construction.
    static ZKURefCountedPtr<IZKPropertyMap> commonSettings(char16_t const* directory)
    {
        ZKURefCountedPtr<IZKPropertyMap> const settings = ZKPropertyMapFactory().createPropertyMap(kTestBucket);
        settings->setProperty(kCommonFlashResourceDirectoryToken, ZKUnicodeString(directory), kTestBucket);
        return settings;
    }

    ZKURefCountedPtr<IZKPropertyMap> mSettings = commonSettings(u"UI/Flash/Common/");
    FakeRALDevice mDevice;
    // Members are built in declaration order: the creator takes the resources, device and settings
    // above it, and the opener takes the creator. Moving one up would pass a reference to
    // something not yet built.
    GPtr<ZKGFxImageCreator> mCreator =
        GPtr<ZKGFxImageCreator>::Adopt(new ZKGFxImageCreator(mResources, mDevice, *mSettings));
    GPtr<ZKGFxFileOpener> mOpener =
        GPtr<ZKGFxFileOpener>::Adopt(new ZKGFxFileOpener(mResources, *mSettings, *mCreator));
};

TEST_F(ZKGFxFileOpenerTest, CommonURLsOpenBelowTheCommonDirectoryAndAreRecorded)
{
    // The prefix matches in either case and need not start the URL. Whatever stands before it is
    // dropped, so both spellings give the same path and the same five bytes.
    for (char const* url : {"common:Menus/Shared.zuim", "skipped/COMMON:Menus/Shared.zuim"})
    {
        GPtr<GFile> const file = GPtr<GFile>::Adopt(mOpener->OpenFile(url));
        ASSERT_TRUE(file) << url;
        EXPECT_STREQ(file->GetFilePath(), "UI/Flash/Common/Menus/Shared.zuim");
        EXPECT_EQ(file->GetLength(), 5);
    }
    // The record is keyed by the path after the prefix, without its extension. The plain open
    // below must leave no such record.
    EXPECT_TRUE(mCreator->isCommonInputBaseFile(u"Menus/Shared"));
    GPtr<GFile> const plain = GPtr<GFile>::Adopt(mOpener->OpenFile("UI/Menus/Main.zuim"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(mCreator->isCommonInputBaseFile(u"UI/Menus/Main"));
}

TEST_F(ZKGFxFileOpenerTest, NamesThatLeaveTheDiscOpenNothing)
{
    // Stored under the escaping name itself, so a null result for it means the name was refused,
    // not that the file was absent.
    mResources.files[u"../ui/menus/main.zuim"] = {1};
    for (char const* url : {"../ui/menus/main.zuim", "ui/menus/../../main.zuim", "common:../../secret", "", "missing"})
    {
        EXPECT_EQ(mOpener->OpenFile(url), nullptr) << url;
    }
    // A leading slash stays on the disc.
    GPtr<GFile> const rooted = GPtr<GFile>::Adopt(mOpener->OpenFile("/ui/menus/main.zuim"));
    EXPECT_TRUE(rooted);
}

TEST_F(ZKGFxFileOpenerTest, MovieBitmapsAreTextureResourcesOnTheDiscAndCommonOnesLiveInTheCommonFolder)
{
    UIReportCapture reports;
    GFxMovieData movie;
    movie.width = 64;
    movie.height = 64;
    GFxMovieElement logo = FlashKitElement(GFxMovieElement::Kind_Bitmap, "logo", 0, 0, 32, 16);
    logo.bitmap = "Logo.tpl";
    // Both copies keep the 32 x 16 size and change just the bitmap name: one climbs out of the
    // disc, the other belongs to the common movie opened below.
    GFxMovieElement escape = logo;
    escape.bitmap = "../../outside.tpl";
    GFxMovieElement shared = logo;
    shared.bitmap = "Shared_1.tpl";
    movie.elements = {logo, escape, shared};
    std::vector<std::uint8_t> const bytes = FlashKitBytes(movie);
    // The movie is served as ordinary bytes, so the loader has to fetch it through the opener
    // under test.
    mResources.files[u"ui/menus/bitmaps.zuim"].assign(bytes.begin(), bytes.end());
    ZKURefCountedPtr<IZKRTexture> const texture(new ZKRTexture(ZKUResourceName(u"UI/Menus/Logo")));
    mResources.textures[u"ui/menus/logo"] = texture;
    GPtr<FlashKitRecordingLog> const log = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GFxLoader loader;
    loader.SetState(GFxState::State_FileOpener, mOpener.GetPtr());
    loader.SetState(GFxState::State_ImageCreator, mCreator.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());
    // Records Menus/Shared as common, which sends Shared_1 to the common folder. The file itself
    // is released at once, and the request is cleared from the list so that only the movie's own
    // requests are compared.
    GPtr<GFile>::Adopt(mOpener->OpenFile("common:Menus/Shared.zuim"));
    mResources.asked.clear();

    GPtr<GFxMovieDef> const def = loader.CreateMovie("UI/Menus/Bitmaps.zuim");
    ASSERT_TRUE(def);
    // The movie comes first, then its bitmaps in element order. Extensions are dropped, and the
    // escaping name is joined to the movie's folder with its dots unresolved.
    EXPECT_EQ(mResources.asked, (std::vector<std::u16string>{u"UI/Menus/Bitmaps.zuim", u"UI/Menus/Logo",
                                                             u"UI/Menus/../../outside",
                                                             u"UI/Flash/Common/Menus/Shared_1"}));
    // The cast relies on the loader having been given the fixture's creator, which makes images of
    // this type.
    auto const* const found = static_cast<ZKGFxImageInfo*>(def->GetBitmapImage(0));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getEngineTexture().get(), texture.get());
    EXPECT_EQ(found->GetWidth(), 32u) << "drawn at the element's size";
    EXPECT_EQ(found->GetHeight(), 16u);
    for (unsigned missing : {1u, 2u})
    {
        auto const* const stand = static_cast<ZKGFxImageInfo*>(def->GetBitmapImage(missing));
        ASSERT_NE(stand, nullptr) << missing;
        ASSERT_TRUE(stand->getEngineTexture()) << missing;
        EXPECT_EQ(stand->getEngineTexture()->getRalInfo().width, 8u) << "the missing texture";
    }
    EXPECT_TRUE(reports.contains("../../outside.tpl is not on the disc"));
    // The missing bitmap is told to the engine's reports, not to the kit's log.
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ZKGFxFileOpenerTest, TheFileReadsSeeksAndClosesWithinItsBytes)
{
    GPtr<GFile> const file = GPtr<GFile>::Adopt(mOpener->OpenFile("common:Menus/Shared.zuim"));
    ASSERT_TRUE(file);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(file->Read(buffer, 2), 2);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(file->BytesAvailable(), 3);
    struct Case
    {
        int offset;
        int origin;
        int position;
    };
    // The cases run in sequence on one file of 5 bytes, each from the position the last one left.
    // Origin 0 counts from the start, 1 from the current position, 2 from the end: 1, then 1 + 2 =
    // 3, then 5 - 1 = 4, then 50 held to 5, then 5 - 9 held to 0.
    for (Case const& c : {Case{1, 0, 1}, Case{2, 1, 3}, Case{-1, 2, 4}, Case{50, 0, 5}, Case{-9, 1, 0}})
    {
        EXPECT_EQ(file->Seek(c.offset, c.origin), c.position) << c.offset << " " << c.origin;
    }
    file->Seek(3, 0);
    // Here the returned 0 is not the position: the file stays at 3.
    EXPECT_EQ(file->Seek(1, 7), 0) << "unknown origin";
    EXPECT_EQ(file->Tell(), 3);
    EXPECT_EQ(file->LSeek(0x100000001LL, 0), 1) << "the low 32 bits";
    // The position is 1 after the seek, so a request for 100 bytes gets the 4 that remain.
    EXPECT_EQ(file->Read(buffer, 100), 4);
    EXPECT_EQ(file->Write(buffer, 1), 0);
    EXPECT_FALSE(file->IsWritable());
    EXPECT_TRUE(file->Close());
    EXPECT_FALSE(file->IsValid());
}

TEST_F(ZKGFxFileOpenerTest, TheURLBuilderPlacesNamedCommonResources)
{
    ZKURefCountedPtr<IZKPropertyMap> const common = ZKPropertyMapFactory().createPropertyMap(kTestBucket);
    ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector());
    // Fonts is listed twice with different folders. The later entry wins, which is why fonts/ and
    // not old/ is expected.
    for (auto const& [name, url] : {std::pair{"Fonts", "old/"}, std::pair{"", "skipped/"}, std::pair{"Fonts", "fonts/"}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKPropertyMapFactory().createPropertyMap(kTestBucket);
        entry->setProperty(kGUICommonResourceNameToken, ZKStringToken(name), kTestBucket);
        entry->setProperty(kGUICommonResourceRelativeURLToken, ZKString(url), kTestBucket);
        list->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(kTestBucket, entry));
    }
    common->setProperty(kGUICommonResourceMapListToken, list, kTestBucket);
    ZKGFxURLBuilder builder(*commonSettings(u"UI/"), common);
    struct Case
    {
        char const* file;
        char const* parent;
        char const* url;
    };
    // A file whose name without extension is listed goes to the common directory plus its relative
    // URL, and the parent path is ignored. Other names are simply appended to the parent path.
    for (Case const& c : {Case{"Fonts.zuim", "UI/Menus/", "UI/fonts/Fonts.zuim"},
                          Case{"Main.zuim", "UI/Menus/", "UI/Menus/Main.zuim"}, Case{"Main.zuim", "", "Main.zuim"}})
    {
        GFxURLBuilder::LocationInfo location;
        location.FileName = c.file;
        location.ParentPath = c.parent;
        GFxString out;
        builder.BuildURL(&out, location);
        EXPECT_EQ(out, c.url);
    }
}

class CountingURLImageLoader : public IZKGUIURLImageLoader
{
public:
    CountingURLImageLoader(char const* type, int& deleted) : mType(type), mDeleted(deleted) {}
    // The counter belongs to the test and must outlive the loader.
    ~CountingURLImageLoader() override { ++mDeleted; }
    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const& parts) override
    {
        asked = parts;
        // The size is tested first because a short URL has no third part to read.
        return parts.size() > 2 && parts[2] == "12" ? ZKURefCountedPtr<ZKRTexture>(new ZKRTexture(ZKUResourceName(u"t")))
                                                    : nullptr;
    }
    std::vector<ZKString> asked;

private:
    ZKStringToken mType;
    int& mDeleted;
};

TEST(ZKGFxImageLoaderTest, ServesImgURLsThroughTheLoaderOfTheirTypeAndDeletesRefusedLoaders)
{
    ZKUMessageManager bus;
    IZKUMessageHandler::setMessageManager(&bus);
    int deleted = 0;
    {
        GPtr<ZKGFxImageLoader> const loader = GPtr<ZKGFxImageLoader>::Adopt(new ZKGFxImageLoader);
        // The image loader takes ownership. This pointer is good for looking at the recorded parts
        // just as long as that loader lives.
        auto* const photo = new CountingURLImageLoader("photo", deleted);
        loader->addUrlImageLoader(photo);
        loader->addUrlImageLoader(new CountingURLImageLoader("photo", deleted));
        EXPECT_EQ(deleted, 1) << "the second photo loader";
        EXPECT_EQ(loader->getLoaderCount(), 1u);

        // One slash or two give the same three parts, img:, photo and 12, so empty parts are
        // dropped.
        for (char const* url : {"img://photo/12", "img:/photo/12"})
        {
            GPtr<GImageInfoBase> const image = GPtr<GImageInfoBase>::Adopt(loader->LoadImage(url));
            ASSERT_TRUE(image) << url;
            EXPECT_EQ(image->GetWidth(), 0u);
            ASSERT_EQ(photo->asked.size(), 3u);
            EXPECT_TRUE(photo->asked[0] == "img:");
        }
        UIReportCapture const reports;
        // The refusals differ: no type, a type without a loader, a scheme in capitals (unlike
        // common:, case counts here), an id the loader turns down, and a path with dots.
        for (char const* url : {"img:", "img://thumbnail/12", "IMG://photo/12", "img://photo/13", "", "img://photo/../12"})
        {
            EXPECT_EQ(loader->LoadImage(url), nullptr) << url;
        }
        EXPECT_TRUE(reports.contains("img://photo/../12 leaves the disc"));
    }
    // Leaving the scope destroyed the image loader and with it the accepted photo loader, which
    // adds one to the refused one.
    EXPECT_EQ(deleted, 2);
    IZKUMessageHandler::setMessageManager(nullptr);
}
} // namespace
