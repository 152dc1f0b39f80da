// Elements a script copies from a template, as an on-screen keyboard makes its keys: each copy is
// placed and named, its buttons pass the copy's values to their functions, and a variable grows
// and shrinks by characters; a variable written into a call to the game is escaped for XML.
#include "platform/flashkit/FlashKitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using Arg = GFxMovieArgument;
using A = GFxMovieAction;

// Builds a one-template keyboard movie in memory, loads it and shows it in a viewport of the
// movie's own size, so mouse coordinates equal movie coordinates. A test makes keys with add,
// presses them with click and reads the result with field.
class FlashKitClonedKeysTest : public testing::Test
{
protected:
    FlashKitClonedKeysTest()
    {
        GFxMovieData movie;
        movie.width = 640;
        movie.height = 480;
        GFxMovieElement key = FlashKitElement(GFxMovieElement::Kind_Clip, "keyTemplate", 0, 0, 0, 0);
        key.visible = false;
        GFxMovieElement button = FlashKitElement(GFxMovieElement::Kind_Button, "button", 0, 0, 40, 40);
        button.onRelease = "onKey";
        key.children = {button, FlashKitElement(GFxMovieElement::Kind_Text, "label", 0, 0, 40, 40)};
        GFxMovieElement field = FlashKitElement(GFxMovieElement::Kind_Text, "field", 0, 400, 600, 40);
        field.variable = "typed";
        movie.elements = {key, FlashKitElement(GFxMovieElement::Kind_Clip, "keys", 100, 100, 0, 0),
                          FlashKitElement(GFxMovieElement::Kind_Rect, "plain", 0, 0, 4, 4), field};
        movie.variables = {{"typed", ""}};
        // In add, $1 to $5 are parent, name, x, y and output. The clone is given all five and
        // keeps the output, which reaches onKey as its own $1 on a click. SetText comes second
        // because the path $1.$2.label exists only once the copy is made.
        movie.functions = {
            {"add",
             {FlashKitAction(A::Op_CloneElement, "keyTemplate",
                             {Arg{Arg::Kind_String, "$1"}, Arg{Arg::Kind_String, "$2"}, Arg{Arg::Kind_Number, "$3"},
                              Arg{Arg::Kind_Number, "$4"}, Arg{Arg::Kind_String, "$5"}}),
              FlashKitAction(A::Op_SetText, "$1.$2.label", {Arg{Arg::Kind_String, "$5"}})}},
            {"onKey", {FlashKitAction(A::Op_AppendVariable, "typed", {Arg{Arg::Kind_String, "$1"}})}},
            {"back", {FlashKitAction(A::Op_TrimVariable, "typed")}},
            {"send",
             {FlashKitAction(A::Op_CallGame, "sendGameMessage",
                             {Arg{Arg::Kind_String, "<Message val=\"${typed}\"/>"}})}},
        };
        // The opener must hold the file, and the loader must have the opener, before CreateMovie
        // asks for the path.
        mOpener->files["ui/keys.zuim"] = FlashKitBytes(movie);
        mLoader.SetState(GFxState::State_FileOpener, mOpener.GetPtr());
        mLoader.SetState(GFxState::State_Log, mLog.GetPtr());
        GPtr<GFxMovieDef> const def = mLoader.CreateMovie("ui/keys.zuim");
        mView = def->CreateInstance(true);
        mView->SetState(GFxState::State_ExternalInterface, mGame.GetPtr());
        GViewport viewport;
        viewport.Width = 640;
        viewport.Height = 480;
        mView->SetViewport(viewport);
    }
    void add(char const* parent, char const* name, double x, double y, char const* output)
    {
        GFxValue args[5];
        args[0].SetString(parent);
        args[1].SetString(name);
        args[2].SetNumber(x);
        args[3].SetNumber(y);
        args[4].SetString(output);
        mView->Invoke("add", nullptr, args, 5);
    }
    void click(float x, float y)
    {
        mView->HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y));
        mView->HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y));
    }
    std::u16string field() const
    {
        std::u16string text;
        mView->GetText("field", text);
        return text;
    }

    // Declared ahead of mLoader and mView, so the fixture still holds the opener, log and game
    // while those two are destroyed.
    GPtr<FlashKitMemoryOpener> mOpener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    GPtr<FlashKitRecordingLog> mLog = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GPtr<FlashKitRecordingGame> mGame = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    GFxLoader mLoader;
    GPtr<GFxMovieView> mView;
};

TEST_F(FlashKitClonedKeysTest, CopiedKeysTypeTheirOwnOutputAndTheLastCharacterIsTakenBack)
{
    add("keys", "a", 0, 0, "a");
    add("keys", "e", 50, 0, "\xC3\xA9");
    std::u16string label;
    ASSERT_TRUE(mView->GetText("keys.e.label", label));
    EXPECT_EQ(label, u"é");
    EXPECT_TRUE(mView->GetVisible("keys.a")) << "a copy of a hidden template is shown";
    EXPECT_FALSE(mView->GetVisible("keyTemplate"));

    // The clip "keys" sits at 100,100 and a button is 40 wide: key a covers x 100 to 140 and key
    // e, placed 50 further, 150 to 190. The first two clicks hit a, the third e, and 300,300 hits
    // nothing.
    click(110, 110);
    click(120, 120);
    click(160, 110);
    click(300, 300);
    EXPECT_EQ(field(), u"aaé");
    mView->Invoke("back", nullptr, nullptr, 0);
    EXPECT_EQ(field(), u"aa") << "the two bytes of é go together";
    // Two characters are left, so the third trim meets an empty variable; it must change nothing
    // and, by the log check at the end, report nothing.
    for (int i = 0; i < 3; ++i)
        mView->Invoke("back", nullptr, nullptr, 0);
    EXPECT_EQ(field(), u"");

    // The variable is empty again, so the message holds these five characters alone, each one
    // special in XML.
    add("keys", "odd", 0, 50, "<\"&'>");
    click(110, 160);
    mView->Invoke("send", nullptr, nullptr, 0);
    ASSERT_EQ(mGame->calls.size(), 1u);
    EXPECT_STREQ(mGame->calls[0].args.at(0).GetString(), "<Message val=\"&lt;&quot;&amp;&apos;&gt;\"/>");
    EXPECT_TRUE(mLog->lines.empty()) << mLog->lines.front();
}

TEST_F(FlashKitClonedKeysTest, CopiesThatCannotBeMadeAreRefusedWithAReport)
{
    add("keys", "a", 0, 0, "a");
    struct Case
    {
        char const* parent;
        char const* name;
    };
    // In turn: a name already taken, a name with the path separator, an empty name, a parent that
    // is a rectangle and not a clip, and a parent that does not exist.
    for (Case const c : {Case{"keys", "a"}, Case{"keys", "b.c"}, Case{"keys", ""}, Case{"plain", "b"},
                         Case{"missing", "b"}})
    {
        mLog->lines.clear();
        add(c.parent, c.name, 0, 0, "x");
        // The label of the copy not made is missing too.
        EXPECT_EQ(std::ranges::count_if(mLog->lines, [](std::string const& line)
                                        { return line.find("no copy made") != std::string::npos; }),
                  1)
            << c.parent << " " << c.name;
    }
    EXPECT_FALSE(mView->GetVisible("plain.b"));
    EXPECT_FALSE(mView->GetVisible("keys.b"));
    // The refused copies were asked for at the same place with output x, so one made by mistake
    // could show up as an x here.
    click(110, 110);
    EXPECT_EQ(field(), u"a") << "the first copy still types";
}

TEST_F(FlashKitClonedKeysTest, AVariableStopsGrowingAtTheLongestText)
{
    std::string const block(GFxMovieData::kMaxStringBytes, 'x');
    add("keys", "big", 0, 0, block.c_str());
    // The first click fills the variable to exactly kMaxStringBytes; the second would double it,
    // so it is refused with the one log line expected below.
    click(110, 110);
    click(110, 110);
    GFxValue typed;
    ASSERT_TRUE(mView->GetVariable(&typed, "typed"));
    EXPECT_EQ(std::string(typed.GetString()).size(), GFxMovieData::kMaxStringBytes);
    EXPECT_EQ(mLog->lines.size(), 1u);
}
} // namespace
