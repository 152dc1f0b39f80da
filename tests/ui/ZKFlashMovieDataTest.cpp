#include "platform/flashkit/FlashKitFixture.h"

#include "core/math/IZKUTimekeeper.h"
#include "flashkit/GFxMovieRoot.h"
#include "flashkit/GFxRenderConfig.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/ZKFlashMovieData.h"
#include "ui/ZKGUIMouseStateReport.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

namespace
{
using Arg = GFxMovieArgument;
using A = GFxMovieAction;

// A clock that stands still with a frame time of 1/30 second, so results do not depend on real
// time.
class FixedTimekeeper : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// A stage of 320 by 240 units whose button fills the top left 100 by 100. Its functions store or
// return their arguments as text, so a test can read back exactly what reached the movie.
GFxMovieData buttonMovie()
{
    GFxMovieData movie;
    movie.width = 320;
    movie.height = 240;
    movie.frameCount = 100;
    GFxMovieElement button = FlashKitElement(GFxMovieElement::Kind_Button, "b", 0, 0, 100, 100);
    button.onPress = "pressed";
    movie.elements = {button};
    // "$1" to "$6" are replaced by the call's arguments, and a missing one becomes nothing: a
    // press calls "pressed" without arguments, so "$1x" leaves "x". "quiet" has no actions and
    // thus returns no value.
    movie.functions = {
        {"pressed", {FlashKitAction(A::Op_SetVariable, "presses", {Arg{Arg::Kind_String, "$1x"}})}},
        {"handleInputAction", {FlashKitAction(A::Op_SetVariable, "lastInput", {Arg{Arg::Kind_String, "$1 $2 $3"}})}},
        {"echo", {FlashKitAction(A::Op_Return, "", {Arg{Arg::Kind_String, "$1|$2|$3|$4|$5|$6"}})}},
        {"quiet", {}},
    };
    return movie;
}

class ZKFlashMovieDataTest : public testing::Test
{
protected:
    ZKFlashMovieDataTest()
    {
        mOpener->files["movie"] = FlashKitBytes(buttonMovie());
        // The opener is what lets CreateMovie find "movie", so it is set first; the log is set
        // here too, so that it is in place for the load.
        mLoader.SetState(GFxState::State_FileOpener, mOpener.GetPtr());
        mLoader.SetState(GFxState::State_Log, mLog.GetPtr());
        GPtr<GFxMovieDef> const def = mLoader.CreateMovie("movie");
        GFxMovieInfo info;
        def->GetMovieInfo(info);
        mMovie.initWithFlashData(def, def->CreateInstance(true), info, *mConfig);
    }

    std::string variable(char const* name)
    {
        GFxValue value;
        return mMovie.getMovieView()->GetVariable(&value, name) ? value.GetString() : "<none>";
    }

    FixedTimekeeper mTime;
    GPtr<FlashKitRecordingGame> mGame = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    GPtr<FlashKitMemoryOpener> mOpener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    GPtr<FlashKitRecordingLog> mLog = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GPtr<GFxRenderConfig> mConfig = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig);
    GFxLoader mLoader;
    // Holds references to the clock and the game, so it stays below them and is destroyed first.
    ZKFlashMovieData mMovie{mTime, *mGame};
};

TEST_F(ZKFlashMovieDataTest, TheMovieIsSetUpStretchedOverTheWindowAtTheLayoutsPlace)
{
    // The concrete class is needed for scale mode, focus, frame and state, which the tests read
    // directly.
    auto* const root = static_cast<GFxMovieRoot*>(mMovie.getMovieView());
    EXPECT_EQ(root->GetViewScaleMode(), GFxMovieView::SM_ExactFit);
    EXPECT_EQ(root->GetMouseCursorCount(), 4u);
    EXPECT_EQ(root->GetState(GFxState::State_ExternalInterface), mGame.GetPtr());
    EXPECT_NE(root->GetState(GFxState::State_UserEventHandler), nullptr);
    // The render configuration is found on the movie's definition, not on the instance like the
    // two states above.
    EXPECT_EQ(mMovie.getMovieView()->GetMovieDef()->GetState(GFxState::State_RenderConfig), mConfig.GetPtr());

    mMovie.refreshMovieDisplayData(100, 0, 640, 480);
    GViewport viewport;
    mMovie.getMovieView()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Left, 100);
    EXPECT_EQ(viewport.Width, 640);
    EXPECT_EQ(viewport.Height, 480);
    EXPECT_EQ(viewport.BufferWidth, 640);
    // The button covers the stage's left 100 of 320 units: 200 pixels of the 640.
    EXPECT_TRUE(mMovie.isPositionOverVisibleRegion(100 + 199, 10));
    EXPECT_FALSE(mMovie.isPositionOverVisibleRegion(100 + 201, 10));

    // The amount counts frames, not seconds: 3.0 leads to frame 3.
    mMovie.advanceMovie(3.0f);
    EXPECT_EQ(root->GetCurrentFrame(), 3u);
    mMovie.resetMovie();
    EXPECT_EQ(root->GetCurrentFrame(), 0u);
    mMovie.setMovieFocus(true);
    EXPECT_TRUE(root->HasFocus());
    mMovie.setMovieFocus(false);
    EXPECT_FALSE(root->HasFocus());
    // Unloading also clears the stored movie information, so a later reader gets a width of 0 and
    // not the old size.
    mMovie.unloadMovie();
    EXPECT_FALSE(mMovie.isLoaded());
    EXPECT_EQ(mMovie.getMovieInfo().Width, 0);
}

TEST_F(ZKFlashMovieDataTest, ArgumentsConvertByPropertyTypeAndOtherKindsBecomeUndefined)
{
    ZKURefCountedPtr<IZKPropertyVector> const args(new ZKPropertyVector());
    // The type tag and the value are given separately and must agree, as the tag is what the
    // conversion goes by.
    auto add = [&args](ZKPropertyType type, auto value)
    { args->addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(static_cast<eAllocBucket>(4), value)); };
    add(kPropertyType_int, -3);
    add(kPropertyType_float, 2.5f);
    add(kPropertyType_bool, true);
    add(kPropertyType_stringtoken, ZKStringToken("token"));
    // A map has no counterpart in the movie. It becomes undefined but keeps its place, so the wide
    // string after it stays the sixth argument.
    add(kPropertyType_propertymap, ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4)));
    add(kPropertyType_unicodestring, ZKUnicodeString(u"wide"));
    std::vector<GFxValue> values;
    ZKFlashMovieData::convertArguments(*args, values);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0].GetNumber(), -3.0);
    EXPECT_TRUE(values[4].IsUndefined());
    EXPECT_TRUE(values[5].IsStringW());
    // True because "echo" returns a value; the result says whether the call gave one.
    EXPECT_TRUE(mMovie.sendActionScriptWithParameterList("echo", args));
    GFxValue result;
    mMovie.getMovieView()->Invoke("echo", &result, values.data(), 6);
    // The empty part between the two bars is the undefined map argument.
    EXPECT_STREQ(result.GetString(), "-3|2.5|true|token||wide");

    EXPECT_FALSE(mMovie.sendActionScriptWithNoArgs("quiet")) << "no result";
    // A function the movie does not have ends like one without a result: false, with no other
    // effect checked here.
    EXPECT_FALSE(mMovie.sendActionScriptWithNoArgs(ZKString("missing")));
}

TEST_F(ZKFlashMovieDataTest, ChangedButtonsReachTheMovieAsEventsAndInputActions)
{
    // "confirm" belongs to button 1 and fires on its press, "back" to button 2 and fires on its
    // release.
    ZKGUIInputAction confirm{1, ZKString("confirm"), true};
    ZKGUIInputAction back{2, ZKString("back"), false};
    ZKFlashMovieData::InputActions const actions = {&confirm, &back};
    ZKGUIMouseStateReport report;
    report.x = 20;
    report.y = 20;
    report.currentButtons[0] = true;
    report.currentButtons[1] = true;
    report.buttonMask = 1;
    int x = 0;
    int y = 0;
    int const player = 1;
    mMovie.notifyMovieOfMouse(report, actions, player, x, y);
    // The position comes back through the last two arguments.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(variable("presses"), "x");
    // Action name, player, and whether it was a press. The 1 is the player and not the button, as
    // "back" on button 2 also gives 1 below.
    EXPECT_EQ(variable("lastInput"), "confirm 1 true");

    // Released: button 2's action fires on release; the taken pointer hides button 0.
    report.previousButtons = report.currentButtons;
    // Button 1 stays down in both states, so "confirm" has no change to report. Button 2 is down
    // before and up now, which is the release "back" waits for.
    report.currentButtons[0] = false;
    report.currentButtons[2] = false;
    report.previousButtons[2] = true;
    report.pointerTaken = true;
    mMovie.notifyMovieOfMouse(report, actions, player, x, y);
    EXPECT_EQ(variable("lastInput"), "back 1 false");
    EXPECT_EQ(variable("presses"), "x");

    // Neither the zero character nor a normal one may make the movie write to its log.
    mMovie.notifyMovieOfUnicodeCharacterInput(0);
    mMovie.notifyMovieOfUnicodeCharacterInput('a');
    EXPECT_TRUE(mLog->lines.empty());
}
} // namespace

namespace
{
TEST_F(ZKFlashMovieDataTest, AdvancingALoadedMovieTakesNoMemory)
{
    // One advance happens before counting, so memory taken on first use is not held against the
    // loop.
    mMovie.advanceMovie(1.0f);
    unsigned long const before = hostAllocations();
    // Starting at frame 1, sixty steps end at frame 61 of 100, so the loop does not reach the
    // movie's end.
    for (int frame = 0; frame < 60; ++frame)
    {
        mMovie.advanceMovie(1.0f);
    }
    EXPECT_EQ(hostAllocations(), before);
}
} // namespace
