// The program's on-screen keyboard and editor icons on the sample disc: a screen's request opens the
// overlay, whose movie gets every key of the English layout the user's locale names; the editor's
// option pictures are shots of the exhibit's view, served to movies by URL; the console's exporters
// export nothing.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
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
