// The baked sample disc's main menu, loaded through the program's resource manager with the engine's
// file opener and played by the kit: filled by the game, localised in two languages, and pressed.
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKULocale.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxRenderConfig.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRRenderer.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKFlashLogging.h"
#include "ui/ZKFlashMovieData.h"
#include "ui/ZKGFxFileOpener.h"
#include "ui/ZKGFxImageCreator.h"
#include "ui/ZKGFxURLBuilder.h"
#include "ui/ZKGUIFlashLocalizer.h"
#include "ui/ZKUILocalizerInitializer.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

namespace
{
constexpr eAllocBucket kFlashMenuTestBucket = static_cast<eAllocBucket>(64);

// The movie gets a constant frame time of 1/30 second and a start-up time that stays at zero, so
// its progress does not depend on how fast the host runs the test.
class FlashMenuFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// Builds the list passed to the movie's showSlotContent: int, unicode string, int, bool. The
// values carry no names, so their order is the contract with the script; only the string varies
// between calls.
ZKURefCountedPtr<IZKPropertyVector> flashMenuSlotArguments(char16_t const* text)
{
    ZKURefCountedPtr<IZKPropertyVector> const args(new ZKPropertyVector());
    // The type tag and the C++ type of the value are given separately and must agree. The generic
    // parameter keeps the argument's own type, so 0 goes in as an int and true as a bool.
    auto add = [&args](ZKPropertyType type, auto value)
    { args->addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(kFlashMenuTestBucket, value)); };
    add(kPropertyType_int, 0);
    add(kPropertyType_unicodestring, ZKUnicodeString(text));
    add(kPropertyType_int, 0);
    add(kPropertyType_bool, true);
    return args;
}

// Runs the menu without drawing it: the services supply the resources, the loader makes the movie,
// and the checks read text fields and the calls recorded by the game object. The steps build on
// each other, as the German check reuses the movie, localizer and locale of the English one.
TEST(FlashMenuSampleDiscTest, TheMainMenuShowsTheGamesSlotInBothLanguagesAndSendsPlay)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedPtr<IZKPropertyMap> const textConfig = resources.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Config/UI/GUILocalizedTextConfig.xml"), true, kResourceTypePMap);
    ASSERT_TRUE(textConfig);

    // Not const, because the test renames this same object to "DE" further down and expects the
    // localizer built on it to follow.
    ZKULocale locale("US");
    GPtr<ZKGUIFlashLocalizer> const localizer = GPtr<ZKGUIFlashLocalizer>::Adopt(
        new ZKGUIFlashLocalizer(services.getMessageHandler(), resources, locale, textConfig));
    ZKUILocalizerInitializer(*localizer).addStringTables(textConfig);
    ZKURefCountedPtr<IZKPropertyMap> const settings = ZKPropertyMapFactory().createPropertyMap(kFlashMenuTestBucket);
    ASSERT_NE(services.getRenderer(), nullptr);
    GPtr<ZKGFxImageCreator> const creator = GPtr<ZKGFxImageCreator>::Adopt(
        new ZKGFxImageCreator(resources, *services.getRenderer()->getRALDevice(), *settings));
    GPtr<ZKGFxFileOpener> const opener =
        GPtr<ZKGFxFileOpener>::Adopt(new ZKGFxFileOpener(resources, *settings, *creator));
    GPtr<ZKGFxURLBuilder> const urls = GPtr<ZKGFxURLBuilder>::Adopt(new ZKGFxURLBuilder(*settings, nullptr));
    GPtr<FlashKitRecordingLog> const log = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    // The states are set before the first load, since the movie is found through the opener and
    // its text goes through the translator.
    GFxLoader loader;
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    loader.SetState(GFxState::State_URLBuilder, urls.GetPtr());
    loader.SetState(GFxState::State_ImageCreator, creator.GetPtr());
    loader.SetState(GFxState::State_Translator, localizer.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());

    GFxMovieInfo info;
    ASSERT_TRUE(loader.GetMovieInfo("UI/Menus/MainMenu.zuim", &info));
    GPtr<GFxMovieDef> const def = loader.CreateMovie("UI/Menus/MainMenu.zuim");
    ASSERT_TRUE(def);
    FlashMenuFrameTime frameTime;
    GPtr<FlashKitRecordingGame> const game = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    // No renderer is given here, as the test never calls drawMovie.
    GPtr<GFxRenderConfig> const renderConfig = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig);
    ZKFlashMovieData movie(frameTime, *game);
    movie.initWithFlashData(def, def->CreateInstance(true), info, *renderConfig);
    // The view has the stage's own size, so the mouse positions below can be given directly in
    // stage coordinates.
    movie.refreshMovieDisplayData(0, 0, 640, 480);
    for (int frame = 0; frame < 30; ++frame)
    {
        movie.advanceMovie(1.0f);
    }
    GFxMovieView& view = *movie.getMovieView();
    std::u16string text;
    ASSERT_TRUE(view.GetText("title", text));
    EXPECT_EQ(text, u"My Zoo");
    ASSERT_TRUE(view.GetText("slots.row1.label", text));
    EXPECT_EQ(text, u"Empty slot");
    ASSERT_TRUE(view.GetText("continueLabel", text));
    EXPECT_EQ(text, u"Continue");

    // The argument is a string id, not display text, so reading "My Zoo" back shows that it was
    // translated on the way to the label.
    movie.sendActionScriptWithParameterList("showSlotContent", flashMenuSlotArguments(u"{id:UI_DEFAULTZOO}"));
    ASSERT_TRUE(view.GetText("slots.row0.label", text));
    EXPECT_EQ(text, u"My Zoo");

    // The locale changes before the reload message goes out, so the tables are read again for the
    // new language. The slot is then filled again with the same id, and only the language can
    // account for the different label.
    locale.setName("DE");
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKUIMessageVals::ReloadLocalizedStrings));
    movie.sendActionScriptWithParameterList("showSlotContent", flashMenuSlotArguments(u"{id:UI_DEFAULTZOO}"));
    ASSERT_TRUE(view.GetText("slots.row0.label", text));
    EXPECT_EQ(text, u"Mein Zoo");

    // Play lies at 440-600 x 80-124 on the 640 x 480 stage.
    view.HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, 520, 100));
    // Press and release fall on the same point, x 520 and y 100, inside the button's area.
    view.HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, 520, 100));
    // The count covers the game object's whole life, so it also shows that loading, advancing and
    // filling the slot sent nothing. It is asserted because the next lines index the first call.
    ASSERT_EQ(game->calls.size(), 1u);
    EXPECT_EQ(game->calls[0].method, "sendGameMessage");
    ASSERT_EQ(game->calls[0].args.size(), 1u);
    EXPECT_STREQ(game->calls[0].args[0].GetString(), "<Message type=\"OpenGUI\" GUIName=\"ZooHub\"/>");
    // The streamed front() is evaluated only when the check fails, which is when the log has a
    // line to show.
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}
} // namespace
