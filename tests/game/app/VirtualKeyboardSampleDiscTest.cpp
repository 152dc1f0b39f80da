// The program's on-screen keyboard and editor icons on the sample disc: a screen's request opens the
// overlay, whose movie gets every key of the English layout the user's locale names and hands what
// is typed on them back; the editor's
// option pictures are shots of the exhibit's view, served to movies by URL; the console's exporters
// export nothing.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxValue.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/gui/QXUIManager.h"
#include "game/photo/IQXAnimalExporter.h"
#include "game/photo/QXEditorIcons.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKPhotoExporter.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string keyboardMovieVariable(GFxMovieView const& movie, char const* name)
{
    GFxValue value;
    if (!movie.GetVariable(&value, name))
        return "<none>";
    return value.IsString() ? value.GetString() : "<not text>";
}

TEST(VirtualKeyboardSampleDiscTest, AScreensRequestLoadsTheEnglishKeysIntoTheOverlay)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getVirtualKeyboard(), nullptr);
    ASSERT_NE(services.getUIManager(), nullptr);
    IZKGUIManager& gui = *services.getUIManager()->getGUIManager();
    auto* const overlay =
        dynamic_cast<ZKFlashMovieLayout*>(gui.findUILayoutByName(ZKStringToken("VirtualKeyboardOverlay")));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());

    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUINameToken, ZKStringToken("MainMenu"), kAllocBucketGeneral);
    request->setProperty(ZKPropertyKey(ZKStringToken("VirtualKeyboardCallback")), ZKString("onZooName"),
                         kAllocBucketGeneral);
    request->setProperty(ZKPropertyKey(ZKStringToken("VirtualKeyboardContext")), ZKStringToken("ZooName"),
                         kAllocBucketGeneral);
    request->setProperty(ZKPropertyKey(ZKStringToken("VirtualKeyboardInitialText")),
                         ZKUnicodeString(u"My Zoo"), kAllocBucketGeneral);
    services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowVirtualKeyboard, request));

    ASSERT_TRUE(overlay->isVisible());
    GFxMovieView const& movie = *overlay->getMovieView();
    EXPECT_EQ(keyboardMovieVariable(movie, "keyset"), "Lower");
    EXPECT_EQ(keyboardMovieVariable(movie, "context"), "ZooName");
    EXPECT_EQ(keyboardMovieVariable(movie, "lastKey"), "Upper Back") << "the last key of the last keyset";
    EXPECT_EQ(keyboardMovieVariable(movie, "ready"), "true");
    std::u16string text;
    ASSERT_TRUE(movie.GetText("panel.text", text));
    EXPECT_EQ(text, u"My Zoo");
}

// A click on the overlay's stage point, through the movie's viewport as the pointer reaches it.
void clickOverlay(GFxMovieView& movie, float stageX, float stageY)
{
    GViewport viewport;
    movie.GetViewport(&viewport);
    float const x = static_cast<float>(viewport.Left) + stageX * static_cast<float>(viewport.Width) / 640.0f;
    float const y = static_cast<float>(viewport.Top) + stageY * static_cast<float>(viewport.Height) / 480.0f;
    movie.HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y));
    movie.HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y));
}

// The player types on the overlay's keys: shift for a capital, backspace to take a letter back;
// OK hands the text to the screen that asked, here the loading screen, whose hint line shows it,
// and closes the overlay.
TEST(VirtualKeyboardSampleDiscTest, TypedKeysReachTheAskingScreenOnOK)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKGUIManager& gui = *services.getUIManager()->getGUIManager();
    auto* const overlay =
        dynamic_cast<ZKFlashMovieLayout*>(gui.findUILayoutByName(ZKStringToken("VirtualKeyboardOverlay")));
    auto* const screen = dynamic_cast<ZKFlashMovieLayout*>(gui.findUILayoutByName(ZKStringToken("LoadingScreen")));
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(screen, nullptr);
    IZKUMessageHandler& bus = services.getMessageHandler();
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, ZKStringToken("LoadingScreen")));
    ZKURefCountedPtr<IZKPropertyMap> const request(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUINameToken, ZKStringToken("LoadingScreen"), kAllocBucketGeneral);
    request->setProperty(ZKPropertyKey(ZKStringToken("VirtualKeyboardCallback")), ZKString("displayLoadMessage"),
                         kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowVirtualKeyboard, request));
    ASSERT_TRUE(overlay->isVisible());
    // A frame places the movie in its window.
    services.getUIManager()->update();
    GFxMovieView& movie = *overlay->getMovieView();

    // Stage points of the keys' centres: the panel lies at (20, 130).
    struct Press
    {
        char const* key;
        float x;
        float y;
    };
    for (Press const press : {Press{"Shift", 452, 352}, Press{"H", 324, 308}, Press{"Shift", 452, 352},
                              Press{"e", 168, 264}, Press{"i", 408, 264}, Press{"Back", 560, 220},
                              Press{"y", 312, 264}})
        clickOverlay(movie, press.x, press.y);
    std::u16string text;
    ASSERT_TRUE(movie.GetText("panel.text", text));
    EXPECT_EQ(text, u"Hey");

    clickOverlay(movie, 400, 414);
    bus.update();
    std::u16string shown;
    ASSERT_TRUE(screen->getMovieView()->GetText("hint", shown));
    EXPECT_EQ(shown, u"Hey");
    for (int frame = 0; frame < 3; ++frame)
        services.getUIManager()->update();
    EXPECT_FALSE(overlay->isOpen()) << "OK closes the overlay";
}

TEST(VirtualKeyboardSampleDiscTest, EditorIconsAreShotsOfTheExhibitServedByUrlAndNothingIsExported)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXEditorIcons& icons = services.getEditorIcons();
    icons.prepareFor(4);
    icons.addCurrentAt(3);
    ZKURefCountedPtr<ZKRTexture> const icon = icons.getImage(3);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getRalInfo().width, 128u);
    EXPECT_EQ(icon->getRalInfo().height, 128u);
    EXPECT_FALSE(icons.hasImage(2));

    ASSERT_NE(services.getPhotoExporter(), nullptr);
    ASSERT_NE(services.getAnimalExporter(), nullptr);
    EXPECT_FALSE(services.getPhotoExporter()->isValid());
    EXPECT_FALSE(services.getAnimalExporter()->isValid()) << "the editor offers no export";
}
} // namespace
