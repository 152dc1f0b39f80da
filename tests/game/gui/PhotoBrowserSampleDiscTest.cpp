// The photo browser and the photo overlay on the program's services over the sample exhibit: two
// photos taken in the exhibit are the browser's two rows, shown by references the photo loader
// answers, and photo mode shows the exhibit's photo slots on the tool well panel.
#include "console/OS.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKString.h"
#include "flashkit/GFxImageLoader.h"
#include "flashkit/GFxMovieRoot.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/gui/QXGUIPhotoUtilities.h"
#include "game/gui/QXUIManager.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/photo/QXPhotoSystem.h"
#include "logic/ZKADelayTimer.h"
#include "render/ZKRLightRig.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoInfo.h"
#include "support/SteppedClock.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Gives null when the layout is missing or is not a Flash movie, so callers check the result
// before using it.
ZKFlashMovieLayout* findFlashLayout(QXServiceLayer& services, char const* name)
{
    return dynamic_cast<ZKFlashMovieLayout*>(
        services.getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken(name)));
}

// A path without a text field fails the test instead of passing as an empty text. Cutting each
// unit to a char is enough for the plain ASCII texts compared here.
std::string text(GFxMovieView const& movie, char const* path)
{
    std::u16string shown;
    EXPECT_TRUE(movie.GetText(path, shown)) << path;
    return std::string(shown.begin(), shown.end());
}

// The steps build on each other: the exhibit is loaded and past its activation frames, the photos
// are taken in photo mode, and only then is the browser opened over the filled album.
TEST(PhotoBrowserSampleDiscTest, TwoPhotosTakenInTheExhibitAreTheBrowsersRowsAndPhotoModeShowsTheSlots)
{
    // Declared before the services, so that the clock is there from their construction until after
    // their destruction.
    SteppedClock const clock(20);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getListenerManager(), nullptr);
    std::vector<std::string> const& built = services.getListenerManager()->getBuiltSteps();
    // Exactly one: a listener that is left out fails the check, and so does one that is built
    // twice.
    EXPECT_EQ(std::ranges::count(built, "QXGUIPhotoBrowserListener"), 1);
    EXPECT_EQ(std::ranges::count(built, "QXGUIPhotoOverlayListener"), 1);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    // The callback captures by reference and asks the setting manager anew on each call, so every
    // drawn frame uses the light rig, backdrop and water of that moment.
    skipSampleExhibitActivationFrames(services,
                                      [&]
                                      {
                                          services.getAppRenderer()->drawApp(
                                              true, view.getLightRig(), nullptr, nullptr, nullptr,
                                              view.getBackdropName(), view.getSetting()->getWater(), false,
                                              false);
                                      });
    IZKUMessageHandler& bus = services.getMessageHandler();
    // Time passes only when the test asks for frames. Each pass pumps the system, then updates the
    // real time, then the delay timer, so delayed work gets its turn after the time has moved.
    auto const frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            OSStandInPump();
            services.getRealTime().update();
            services.getDelayTimer().update();
        }
    };
    // The overlay is on for the two photos: each photo updates the panel's count. The panel is
    // opened here as the tool well's screen opens it in play.
    ZKFlashMovieLayout* const panel = findFlashLayout(services, "ToolWellPanel");
    ASSERT_NE(panel, nullptr);
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, ZKStringToken("ToolWellPanel")));
    // The movie is checked after the panel was opened, since all the checks below dereference it.
    ASSERT_NE(panel->getMovieView(), nullptr);
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoModeEntered));
    QXPhotoSystem& photos = services.getPhotoSystem();
    // The total is read from the exhibit, not written into the test: with 10 slots the panel must
    // show "0 / 10" now and "2 / 10" after the photos.
    int const total = static_cast<int>(photos.getExhibitSlots().getTotalSlots());
    EXPECT_TRUE(panel->getMovieView()->GetVisible("photoSlots.true"));
    EXPECT_EQ(text(*panel->getMovieView(), "photoSlots.true.count"), "0 / " + std::to_string(total));
    for (int photo = 0; photo < 2; ++photo)
    {
        // One frame passes before each photo and sixty after it, so that the first photo is
        // finished before the second is asked for.
        frames(1);
        bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, 0));
        frames(60);
    }
    // Read while photo mode is still on, because leaving it hides this part of the panel.
    EXPECT_EQ(text(*panel->getMovieView(), "photoSlots.true.count"), "2 / " + std::to_string(total));
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoModeExited));
    EXPECT_FALSE(panel->getMovieView()->GetVisible("photoSlots.true"));

    IZKPhotoCollection& album = photos.getPhotoCollection();
    // Fatal, because the row and call counts below are only right for two photos.
    ASSERT_EQ(album.getPhotoCount(), 2u);
    ZKFlashMovieLayout* const browser = findFlashLayout(services, "PhotoBrowser");
    ASSERT_NE(browser, nullptr);
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivatePhotoBrowser));
    // The cast gives access to the movie's call counter. The view is fetched after the browser was
    // activated.
    auto const* const movie = dynamic_cast<GFxMovieRoot const*>(browser->getMovieView());
    ASSERT_NE(movie, nullptr);
    // One call for each photo; a list that was filled twice would count four.
    EXPECT_EQ(movie->GetInvokeCount("addPhoto"), 2u);
    EXPECT_TRUE(movie->GetVisible("title.1")) << "the exhibit's photos";
    EXPECT_TRUE(movie->GetVisible("rows.row0"));
    EXPECT_TRUE(movie->GetVisible("rows.row1"));
    // The hidden third row shows that the list ends after the two photos.
    EXPECT_FALSE(movie->GetVisible("rows.row2"));
    // The browser shows all the slots, not the free ones, so the number is the same total although
    // two are in use.
    EXPECT_EQ(text(*movie, "slots"), "Photo slots: " + std::to_string(total));

    // This is the loader the movie itself holds, so the references are resolved the way the
    // movie's pictures are.
    auto* const images = dynamic_cast<GFxImageLoader*>(movie->GetState(GFxState::State_ImageLoader));
    ASSERT_NE(images, nullptr);
    for (unsigned long i = 0; i < album.getPhotoCount(); ++i)
    {
        // Each photo has a full and a thumbnail reference, which makes four images for two photos.
        for (bool const thumbnail : {false, true})
        {
            ZKString reference;
            QXGUIPhotoUtilities::createGUIReferenceForPhoto(*album.getPhotoAt(i), thumbnail, reference);
            // Adopt takes over the reference that comes with the loaded image instead of adding
            // another, so the image is released at the end of each pass.
            GPtr<GImageInfoBase> const image =
                GPtr<GImageInfoBase>::Adopt(images->LoadImage(reference.c_str()));
            EXPECT_TRUE(image) << reference.c_str();
        }
    }
}
} // namespace
