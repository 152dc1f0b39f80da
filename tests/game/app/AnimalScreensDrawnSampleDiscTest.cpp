// The animal info screen and the gallery over the loaded sample exhibit, opened by the program's own
// screens and drawn into the shown frame: the exhibit animal's name, hearts and favourites row, and
// the gallery's rows with the catalog's star animal at its price and the family's free places.
#include "console/VI.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "flashkit/GFxMovieView.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SaveFilesCreated.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "game/gui/QXUIManager.h"
#include "game/gui/screens/QXAnimalSlot.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "game/tools/QXInputInitializer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRShadowMapMgr.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Goes by way of a file: the shown frame is written as a PNG, read back into a picture and
// compared with the named golden. A failed write skips the read, and a failure of either skips the
// comparison, so both count as a mismatch.
bool shownFrameMatches(char const* golden)
{
    // The process ID in the name keeps test processes running at the same time from overwriting
    // each other's picture.
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() /
        ("zk-" + std::string(golden) + "-" + std::to_string(getpid()) + ".png");
    GoldenPicture picture;
    bool const read = VIStandInWriteScreenshot(shot.string().c_str()) && readPng(shot.string(), picture);
    // Removed before the comparison, so a mismatch leaves no picture behind in the temporary
    // directory.
    std::filesystem::remove(shot);
    return read && matchesGolden(golden, picture, 4, 200);
}
} // namespace

TEST(AnimalScreensDrawnSampleDiscTest, TheInfoScreenAndTheGalleryDrawOverTheExhibit)
{
    // Declared ahead of the services, the drawn frames and the stepped clock are destroyed after
    // them and stay in place for their whole life.
    DrawnFrames const drawn;
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    createSaveFilesAtOnce(services);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    QXUIManager* const ui = services.getUIManager();
    ASSERT_NE(ui, nullptr);
    QXGUIListenerManager& screens = *services.getListenerManager();
    ASSERT_NE(screens.getInfoScreenUpdater(), nullptr);
    // Reads the light rig, backdrop and water from the setting manager at each call, so it may
    // only run once the exhibit's setting has loaded.
    auto const draw = [&]
    {
        services.getAppRenderer()->drawApp(
            true, view.getLightRig(), ui, services.getShadowSystem()->getShadowManager(), nullptr,
            view.getBackdropName(), view.getSetting()->getWater(), false, false);
    };
    skipSampleExhibitActivationFrames(services, draw);
    IZKUMessageHandler& bus = services.getMessageHandler();
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, ZKStringToken("LoadingScreen")));
    // Plays whole frames by hand, since the test never enters the game's own loop. Drawing comes
    // last, so each picture shows the state that the input, screen and setting updates of the same
    // pass have left.
    auto const frames = [&](int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            services.getInputInitializer().update();
            ui->update();
            view.update();
            draw();
        }
    };
    frames(2);
    services.getAnimalGameData().setCurrentFamily(ZKStringToken("StrongHoofed"));
    // The slots must be filled from the exhibit before slot 0 can name its animal; the ID read
    // here serves both the instance lookup and the message that opens the info screen.
    screens.getAnimalSlots()->initialize(ZKStringToken("SampleExhibit"));
    unsigned int const animal = screens.getAnimalSlots()->getSlotAt(0).getID();
    ASSERT_NE(animal, 0u);
    // The exhibit's animal as a player would have named and cared for it, with one favourite found.
    ZKURefCountedPtr<IZKPropertyMap> const stored =
        services.getInstanceData().getEntityInstanceByGUID(animal);
    ASSERT_TRUE(stored);
    // Name, hearts and favourites go into the stored instance before the info screen is asked for,
    // so that they are there when it opens.
    stored->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(u"Moss"), kAllocBucketGeneral);
    stored->setProperty(kHeartsTotalToken, 12, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const favorite =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    favorite->setProperty(kFavoriteObjectToken, ZKIdentifier(ZKStringToken("SampleToy")),
                          kAllocBucketGeneral);
    favorite->setProperty(kFavoriteDiscoveredToken, true, kAllocBucketGeneral);
    // The favourites are a list of property maps; this one has a single entry, SampleToy marked as
    // discovered.
    ZKURefCountedPtr<IZKPropertyVector> const favorites(new (kAllocBucketGeneral) ZKPropertyVector);
    favorites->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, favorite));
    stored->setProperty(kFavoritesListToken, favorites, kAllocBucketGeneral);

    bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::ActivateAnimalInfoScreen, animal));
    // No frame runs between the message and this check, so the screen has to open while the
    // message is being dispatched.
    EXPECT_TRUE(screens.getInfoScreenUpdater()->isOpen());
    frames(3);
    EXPECT_TRUE(shownFrameMatches("animal_info_screen"));
    // The info screen is hidden and two frames pass before the gallery is asked for, which keeps
    // the two pictures apart.
    screens.getInfoScreenUpdater()->setAnimalInfoScreenVisibleState(false);
    frames(2);

    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateAnimalGalleryScreen));
    frames(3);
    // The cast gives null both for a layout that is not found and for one of another type, so the
    // one assertion below covers both.
    auto* const gallery = dynamic_cast<ZKFlashMovieLayout*>(
        ui->getGUIManager()->findUILayoutByName(ZKStringToken("AnimalGallery")));
    ASSERT_NE(gallery, nullptr);
    // Starts empty, so a text field that yields nothing fails the comparison with "2".
    std::u16string price;
    gallery->getMovieView()->GetText("list.rx.price", price);
    EXPECT_EQ(price, u"2") << "the star animal keeps its price through the exhibit's full load";
    EXPECT_TRUE(shownFrameMatches("animal_gallery"));
}
