/*
 * Follows a movie from its bytes to its behaviour: reading and refusing files, script calls, mouse
 * input, calls to the game, frame steps and drawing. One sample movie is written to bytes and put
 * in an in-memory opener by the fixture; load() then makes a view of it and attaches the recording
 * game. Tests act on the view and read the outcome from its variables and texts or from the
 * recorded log lines, game calls and renderer calls. Elements, variables and functions of the
 * sample refer to one another by name, so a renamed string affects several tests.
 */
#include "platform/flashkit/FlashKitFixture.h"

#include "flashkit/GFxMovieRoot.h"
#include "flashkit/GFxRenderConfig.h"

#include <gtest/gtest.h>

namespace
{
using Arg = GFxMovieArgument;

GFxMovieData sampleMovie()
{
    GFxMovieData movie;
    movie.width = 640;
    movie.height = 480;
    movie.frameRate = 30;
    movie.frameCount = 20;
    GFxMovieElement background = FlashKitElement(GFxMovieElement::Kind_Rect, "background", 0, 0, 640, 480);
    background.color = 0xFF102030;
    GFxMovieElement slots = FlashKitElement(GFxMovieElement::Kind_Clip, "slots", 100, 50, 0, 0);
    // The clips are named "row0" and "row1" so that a script can pick one by number through the
    // path "slots.row$1.label".
    for (int row = 0; row < 2; ++row)
    {
        GFxMovieElement clip = FlashKitElement(GFxMovieElement::Kind_Clip, "row" + std::to_string(row), 0, row * 30.0f, 0, 0);
        GFxMovieElement label = FlashKitElement(GFxMovieElement::Kind_Text, "label", 0, 0, 200, 20);
        // The tests expect this text back exactly as written, while text set by a script comes
        // back in upper case from the translator.
        label.text = "=empty";
        clip.children.push_back(label);
        slots.children.push_back(clip);
    }
    GFxMovieElement status = FlashKitElement(GFxMovieElement::Kind_Text, "status", 0, 0, 100, 20);
    // The field shows the value of the variable "state", so it changes when a frame function sets
    // that variable, without any text being set.
    status.variable = "state";
    GFxMovieElement play = FlashKitElement(GFxMovieElement::Kind_Button, "play", 300, 400, 100, 40);
    play.color = 0xFF00FF00;
    play.overColor = 0xFF00FFFF;
    play.downColor = 0xFFFF0000;
    // Names a function of the movie, which in turn calls the game.
    play.onRelease = "onPlay";
    GFxMovieElement hidden = FlashKitElement(GFxMovieElement::Kind_Rect, "hidden", 0, 0, 10, 10);
    // Must leave no trace in the recorded draws.
    hidden.visible = false;
    movie.elements = {background, slots, status, play, hidden};
    // Each label has a name, a frame and the function run on that frame: "intro" at frame 0 and
    // "atOutro" at frame 10.
    movie.labels = {{"start", 0, "intro"}, {"outro", 10, "atOutro"}};
    // The starting value, which Restart brings back.
    movie.variables = {{"state", "idle"}};
    using A = GFxMovieAction;
    // "$n" stands for the n-th argument of the call, in paths and variable names as well as in
    // values. With arguments 1, "slot text", 7 and true, "slot$1" names "slot1" and "$3/$4"
    // becomes "7/true". "loop" calls itself twice on purpose, and "directShort" leaves out the
    // second argument that "direct" passes.
    movie.functions = {
        {"showSlotContent",
         {FlashKitAction(A::Op_SetText, "slots.row$1.label", {Arg{Arg::Kind_String, "$2"}}),
          FlashKitAction(A::Op_SetVariable, "slot$1", {Arg{Arg::Kind_String, "$3/$4"}}),
          FlashKitAction(A::Op_Return, "", {Arg{Arg::Kind_String, "$4"}})}},
        {"intro", {FlashKitAction(A::Op_SetVariable, "state", {Arg{Arg::Kind_String, "intro"}})}},
        {"atOutro", {FlashKitAction(A::Op_SetVariable, "state", {Arg{Arg::Kind_String, "outro"}})}},
        {"onPlay", {FlashKitAction(A::Op_CallGame, "sendGameMessage", {Arg{Arg::Kind_String, "<Play/>"}})}},
        {"loop", {FlashKitAction(A::Op_CallFunction, "loop"), FlashKitAction(A::Op_CallFunction, "loop")}},
        {"direct",
         {FlashKitAction(A::Op_CallGame, "sendDirectedGameMessage",
                         {Arg{Arg::Kind_String, "<Ping/>"}, Arg{Arg::Kind_Number, "$1"}})}},
        {"directShort", {FlashKitAction(A::Op_CallGame, "sendDirectedGameMessage", {Arg{Arg::Kind_String, "<Ping/>"}})}},
        {"ask",
         {FlashKitAction(A::Op_CallGame, "getGameData", {Arg{Arg::Kind_String, "Key"}, Arg{Arg::Kind_String, "string"}},
                         "answer")}},
        {"hideAll", {FlashKitAction(A::Op_Hide, "background"), FlashKitAction(A::Op_Hide, "slots"),
                     FlashKitAction(A::Op_Hide, "status"), FlashKitAction(A::Op_Hide, "play")}},
    };
    return movie;
}

class FlashKitTest : public testing::Test
{
protected:
    FlashKitTest()
    {
        // Stored as bytes, so each load goes through the reader. Tests add damaged files beside
        // this one under other names.
        mOpener->files["ui/menu.zuim"] = FlashKitBytes(sampleMovie());
        mLoader.SetState(GFxState::State_FileOpener, mOpener.GetPtr());
        mLoader.SetState(GFxState::State_Log, mLog.GetPtr());
        mLoader.SetState(GFxState::State_Translator, mTranslator.GetPtr());
    }

    GPtr<GFxMovieView> load()
    {
        GPtr<GFxMovieDef> const def = mLoader.CreateMovie("ui/menu.zuim");
        // A fatal ASSERT cannot be used here, since it returns without a value and this function
        // has to return one.
        EXPECT_TRUE(def);
        GPtr<GFxMovieView> view = def->CreateInstance(true);
        // The game is attached to the view once it exists, whereas the opener, log and translator
        // are set on the loader beforehand.
        view->SetState(GFxState::State_ExternalInterface, mGame.GetPtr());
        return view;
    }

    GPtr<FlashKitMemoryOpener> mOpener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    GPtr<FlashKitRecordingLog> mLog = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GPtr<FlashKitUpperTranslator> mTranslator = GPtr<FlashKitUpperTranslator>::Adopt(new FlashKitUpperTranslator);
    GPtr<FlashKitRecordingGame> mGame = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    GFxLoader mLoader;
};

TEST_F(FlashKitTest, AMovieReadsBackAsWrittenAndReportsItsInfo)
{
    std::vector<std::uint8_t> const bytes = mOpener->files["ui/menu.zuim"];
    GFxMovieData read;
    std::string error;
    ASSERT_TRUE(GFxMovieFormat::Read(bytes.data(), bytes.size(), read, error)) << error;
    // Writing the movie again and comparing bytes covers every field the format stores, without
    // listing them one by one.
    EXPECT_EQ(FlashKitBytes(read), bytes);

    GFxMovieInfo info;
    ASSERT_TRUE(mLoader.GetMovieInfo("ui/menu.zuim", &info));
    EXPECT_EQ(info.Width, 640);
    EXPECT_EQ(info.Height, 480);
    EXPECT_EQ(info.FPS, 30.0f);
    EXPECT_EQ(info.FrameCount, 20u);
    EXPECT_TRUE(mLog->lines.empty());
}

TEST_F(FlashKitTest, EveryTruncationFailsWithOneReportNamingTheFile)
{
    std::vector<std::uint8_t> const bytes = mOpener->files["ui/menu.zuim"];
    // Runs over each length from 0 to one byte short of the full file, so the empty file is
    // included and the valid one is not.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        mOpener->files["ui/cut.zuim"].assign(bytes.begin(), bytes.begin() + static_cast<long>(size));
        // Cleared each time, so the count of one below holds for this length alone.
        mLog->lines.clear();
        EXPECT_FALSE(mLoader.CreateMovie("ui/cut.zuim")) << size;
        // Fatal on purpose, because the next line reads the first entry.
        ASSERT_EQ(mLog->lines.size(), 1u) << size;
        EXPECT_NE(mLog->lines[0].find("\"ui/cut.zuim\""), std::string::npos) << mLog->lines[0];
    }
}

TEST_F(FlashKitTest, CorruptMoviesFailWithTheirReason)
{
    std::vector<std::uint8_t> const good = mOpener->files["ui/menu.zuim"];
    GFxMovieData deep = sampleMovie();
    // Points at the "slots" clip, under which the chain of nested clips is built.
    GFxMovieElement* clip = &deep.elements[1];
    // Adds kMaxDepth levels below a clip that is already a level itself, which goes past the
    // bound. The pointer moves to the new child only after the children are assigned, as the
    // assignment replaces what it would point into.
    for (unsigned depth = 1; depth <= GFxMovieData::kMaxDepth; ++depth)
    {
        clip->children = {FlashKitElement(GFxMovieElement::Kind_Clip, "inner", 0, 0, 0, 0)};
        clip = &clip->children[0];
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The write reports failure, yet the bytes it leaves are used below: the "nesting" case needs
    // a file that the reader itself finds too deep.
    EXPECT_FALSE(GFxMovieFormat::Write(deep, bytes, error));
    std::vector<std::uint8_t> tooDeep = bytes;

    struct Case
    {
        char const* name;
        std::vector<std::uint8_t> bytes;
        char const* reason;
    };
    // Works on a copy, so each case has exactly its own damage. The width needs two patches, at
    // bytes 6 and 7: 640 is 0x0280, and clearing just one of them would leave 512 or 128, which is
    // not zero.
    auto patched = [&good](std::size_t offset, std::uint8_t value)
    {
        std::vector<std::uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    // The header is 14 bytes; the string count follows it.
    Case const cases[] = {
        {"magic", patched(0, 'X'), "not a movie file"},
        {"version", patched(5, 9), "unknown version"},
        {"zero width", [&] { auto b = patched(6, 0); b[7] = 0; return b; }(), "stage size"},
        {"string count", patched(14, 0xFF), "too many strings"},
        {"trailing byte", trailing, "bytes after"},
        {"nesting", tooDeep, "nested too deep"},
    };
    for (Case const& c : cases)
    {
        mOpener->files["ui/bad.zuim"] = c.bytes;
        // Without this the check for a single line would also count the reports of earlier cases.
        mLog->lines.clear();
        EXPECT_FALSE(mLoader.CreateMovie("ui/bad.zuim")) << c.name;
        ASSERT_EQ(mLog->lines.size(), 1u) << c.name;
        EXPECT_NE(mLog->lines[0].find(c.reason), std::string::npos) << c.name << ": " << mLog->lines[0];
    }
    EXPECT_FALSE(mLoader.CreateMovie("ui/missing.zuim"));
    // The log still holds the line of the last case, so the newest entry is the one examined.
    EXPECT_NE(mLog->lines.back().find("\"ui/missing.zuim\": the file cannot be opened"), std::string::npos);
}

TEST_F(FlashKitTest, InvokeBindsArgumentsAndShowsTranslatedText)
{
    GPtr<GFxMovieView> const view = load();
    // No time passes, but after this call the function of frame 0 has run, which is why "status"
    // shows INTRO and not the starting value.
    view->Advance(0.0f, 2);
    std::u16string text;
    ASSERT_TRUE(view->GetText("slots.row1.label", text));
    EXPECT_EQ(text, u"=empty");
    ASSERT_TRUE(view->GetText("status", text));
    EXPECT_EQ(text, u"INTRO");

    // The number 1.0 has to turn into "1" without decimals, or "slots.row$1.label" would not find
    // "row1".
    GFxValue const args[] = {GFxValue(1.0), GFxValue("slot text"), GFxValue(7.0), GFxValue(true)};
    GFxValue result;
    ASSERT_TRUE(view->Invoke("showSlotContent", &result, args, 4));
    // A lone "$4" passes the argument itself.
    ASSERT_TRUE(result.IsBool());
    EXPECT_TRUE(result.GetBool());
    ASSERT_TRUE(view->GetText("slots.row1.label", text));
    EXPECT_EQ(text, u"SLOT TEXT");
    GFxValue variable;
    ASSERT_TRUE(view->GetVariable(&variable, "slot1"));
    // Inside a longer string the arguments turn into text, so 7 and true are joined as "7/true".
    EXPECT_STREQ(variable.GetString(), "7/true");
    EXPECT_TRUE(mLog->lines.empty());
}

TEST_F(FlashKitTest, UnknownFunctionsAnswerUndefinedAndAreReportedOncePerName)
{
    GPtr<GFxMovieView> const view = load();
    // Starts as a number, so finding it undefined afterwards proves that the failed call overwrote
    // it.
    GFxValue result(1.0);
    EXPECT_FALSE(view->Invoke("nothing", &result, nullptr, 0));
    EXPECT_TRUE(result.IsUndefined());
    EXPECT_FALSE(view->Invoke("nothing", &result, nullptr, 0));
    EXPECT_FALSE(view->Invoke("other", &result, nullptr, 0));
    // Three failed calls but two names: the second call of "nothing" adds no line.
    ASSERT_EQ(mLog->lines.size(), 2u);
    EXPECT_NE(mLog->lines[0].find("nothing"), std::string::npos);
    EXPECT_NE(mLog->lines[1].find("other"), std::string::npos);
    // Every call is counted by name, found or not.
    auto const& root = static_cast<GFxMovieRoot const&>(*view);
    EXPECT_EQ(root.GetInvokeCount("nothing"), 2u);
    EXPECT_EQ(root.GetInvokeCount("other"), 1u);
    // The function exists in the movie but was not called, so its count is zero.
    EXPECT_EQ(root.GetInvokeCount("showSlotContent"), 0u);
}

TEST_F(FlashKitTest, AFunctionCallingItselfStopsAtTheDepthBoundWithOneReport)
{
    GPtr<GFxMovieView> const view = load();
    // Each level would make two calls, so carrying on with the second one after the bound is hit
    // could double the work and the reports at each level. One log line is expected, and the outer
    // call still succeeds.
    EXPECT_TRUE(view->Invoke("loop", nullptr, nullptr, 0));
    ASSERT_EQ(mLog->lines.size(), 1u);
    EXPECT_NE(mLog->lines[0].find("loop: calls nested too deep"), std::string::npos);
}

TEST_F(FlashKitTest, PressAndReleaseOnAButtonCallsTheGame)
{
    GPtr<GFxMovieView> const view = load();
    // Twice the stage size in both directions and moved right by 100. The button's centre at
    // 350,420 therefore lies at 100 + 700 = 800 across and 840 down.
    GViewport viewport;
    viewport.Left = 100;
    viewport.Width = 1280;
    viewport.Height = 960;
    view->SetViewport(viewport);
    view->SetMouseCursorCount(4);
    // The button lies at 300-400 x 400-440 on the stage, twice that in the viewport.
    float const x = 100 + 2 * 350.0f;
    float const y = 2 * 420.0f;
    // Press and release come from mouse 1, which is within the count of 4 set above.
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y, 0, 1));
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y, 0, 1));
    ASSERT_EQ(mGame->calls.size(), 1u);
    EXPECT_EQ(mGame->calls[0].method, "sendGameMessage");
    ASSERT_EQ(mGame->calls[0].args.size(), 1u);
    EXPECT_STREQ(mGame->calls[0].args[0].GetString(), "<Play/>");

    // Released away from the button, or pressed elsewhere: no call.
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y));
    // The point 10,10 is left of the viewport and far from the button, so the press before it
    // comes to nothing.
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, 10, 10));
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, 10, 10));
    // The release is on the button but its press was not, so the count stays at the one call from
    // before.
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y));
    EXPECT_EQ(mGame->calls.size(), 1u);
    EXPECT_TRUE(view->HitTest(2 * 350.0f, 2 * 420.0f, GFxMovieView::HitTest_Shapes));
}

TEST_F(FlashKitTest, CallsToTheGameWithWrongArgumentsAreRefusedWithALogLine)
{
    GPtr<GFxMovieView> const view = load();
    GFxValue const text("abc");
    GFxValue const number(12.0);
    // A lone value passed by address serves as an array of one argument. "abc" is text where a
    // number is needed.
    view->Invoke("direct", nullptr, &text, 1);
    view->Invoke("directShort", nullptr, nullptr, 0);
    EXPECT_TRUE(mGame->calls.empty());
    ASSERT_EQ(mLog->lines.size(), 2u);
    EXPECT_NE(mLog->lines[0].find("refused"), std::string::npos);
    // The lines follow the order of the calls: first the wrong type, then the missing argument.
    EXPECT_NE(mLog->lines[1].find("wrong argument count"), std::string::npos);

    // The same function with a number gets through, so the earlier refusal did not block later
    // calls.
    view->Invoke("direct", nullptr, &number, 1);
    ASSERT_EQ(mGame->calls.size(), 1u);
    EXPECT_EQ(mGame->calls[0].args[1].GetNumber(), 12.0);
}

TEST_F(FlashKitTest, TheGamesAnswerLandsInTheNamedVariable)
{
    GPtr<GFxMovieView> const view = load();
    // Given as a wide string and read back below as a narrow one.
    mGame->answer = GFxValue(u"Zoo");
    view->Invoke("ask", nullptr, nullptr, 0);
    GFxValue answer;
    ASSERT_TRUE(view->GetVariable(&answer, "answer"));
    EXPECT_STREQ(answer.GetString(), "Zoo");
}

TEST_F(FlashKitTest, AdvanceRunsFrameLabelsAndCatchesUpAtMostTheGivenFrames)
{
    GPtr<GFxMovieView> const view = load();
    auto* const root = static_cast<GFxMovieRoot*>(view.GetPtr());
    // One second at 30 frames a second makes 30 frames due, but the limit is 2. The expected frame
    // 3 is one step plus the two frames of catching up.
    view->Advance(1.0f, 2);
    EXPECT_EQ(root->GetCurrentFrame(), 3u);
    // Seven frames' time leads from 3 to 10, so the 27 frames missed above were dropped and not
    // carried over. The extra 0.001 keeps rounding from losing the seventh frame and is far too
    // short for an eighth.
    view->Advance(7.0f / 30.0f + 0.001f, 10);
    EXPECT_EQ(root->GetCurrentFrame(), 10u);
    GFxValue state;
    view->GetVariable(&state, "state");
    EXPECT_STREQ(state.GetString(), "outro");
    view->Restart();
    view->GetVariable(&state, "state");
    // The starting value and not "intro": Restart resets the variables, and the function of frame
    // 0 has not run again yet.
    EXPECT_STREQ(state.GetString(), "idle");
    EXPECT_EQ(root->GetCurrentFrame(), 0u);
}

TEST_F(FlashKitTest, DisplayDrawsVisibleShapesThroughTheRenderer)
{
    GPtr<FlashKitRecordingRenderer> const renderer = GPtr<FlashKitRecordingRenderer>::Adopt(new FlashKitRecordingRenderer);
    GPtr<GFxRenderConfig> const config = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));
    GPtr<GFxMovieView> const view = load();
    view->GetMovieDef()->SetState(GFxState::State_RenderConfig, config.GetPtr());
    view->SetState(GFxState::State_RenderConfig, config.GetPtr());
    view->SetBackgroundAlpha(0.0f);
    view->Display();
    // The calls follow the order of the elements, each fill colour before its draw. The text
    // fields add no calls in this setup, and neither does the hidden rectangle.
    std::vector<std::string> const expected = {
        "BeginDisplay 0 640x480", "Fill FF102030", "Draw 2 at 0,0 size 640x480 alpha 1.00",
        "Fill FF00FF00",          "Draw 2 at 300,400 size 100x40 alpha 1.00", "EndDisplay"};
    EXPECT_EQ(renderer->calls, expected);

    auto* const root = static_cast<GFxMovieRoot*>(view.GetPtr());
    EXPECT_TRUE(root->ZK_AskIfMovieWillDisplay());
    // Hides the four elements that start visible; the fifth is hidden already, so nothing remains
    // to show or hit.
    view->Invoke("hideAll", nullptr, nullptr, 0);
    EXPECT_FALSE(root->ZK_AskIfMovieWillDisplay());
    // The point lies within the background, which would have been hit before.
    EXPECT_FALSE(view->HitTest(10, 10));
}
} // namespace
