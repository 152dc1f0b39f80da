// Scripts that move, scale, turn, fade and re-image elements: an element following one mouse, an
// alpha given over a divisor, and a bitmap whose new image is kept only when it can be made.
#include "platform/flashkit/FlashKitFixture.h"

#include "flashkit/GFxImageCreator.h"
#include "flashkit/GFxImageLoader.h"
#include "flashkit/GFxRenderConfig.h"

#include <gtest/gtest.h>

namespace
{
using Arg = GFxMovieArgument;

// An image that notes its name each time it is drawn.
class ScriptedElementsImage : public GImageInfoBase
{
public:
    // The list is held by reference and belongs to the creator, so the creator must outlive the
    // images it hands out.
    ScriptedElementsImage(std::string name, std::vector<std::string>& drawn) : mName(std::move(name)), mDrawn(drawn) {}
    unsigned GetWidth() const override { return 8; }
    unsigned GetHeight() const override { return 8; }
    // A request for the texture is what counts as a draw here. Null is returned, so no real
    // texture is ever involved.
    GTexture* GetTexture(GRenderer*) override
    {
        mDrawn.push_back(mName);
        return nullptr;
    }

private:
    std::string mName;
    std::vector<std::string>& mDrawn;
};

// Makes images of the files "ui/a.tpl" and "ui/b.tpl" only; notes whether a stand-in was asked for.
class ScriptedElementsCreator : public GFxImageCreator
{
public:
    GImageInfoBase* CreateImage(ImageCreateInfo const& info) override
    {
        // A null file name becomes the empty string, which matches neither known file and so
        // yields no image.
        std::string const file = info.pFileName != nullptr ? info.pFileName : "";
        // Noted before the answer is chosen, so requests that fail are in the list too.
        requests.push_back(file + (info.StandInForMissing ? " stand-in" : ""));
        return file == "ui/a.tpl" || file == "ui/b.tpl" ? new ScriptedElementsImage(file, drawn) : nullptr;
    }
    std::vector<std::string> requests;
    std::vector<std::string> drawn;
};

// Serves the URL "img://photo/1/1" only, noting every URL asked for.
class ScriptedElementsUrlLoader : public GFxImageLoader
{
public:
    explicit ScriptedElementsUrlLoader(std::vector<std::string>& drawn) : mDrawn(drawn) {}
    GImageInfoBase* LoadImage(char const* url) override
    {
        // Noted before the test below, so a URL that is refused is recorded as well.
        urls.emplace_back(url);
        return urls.back() == "img://photo/1/1" ? new ScriptedElementsImage(url, mDrawn) : nullptr;
    }
    std::vector<std::string> urls;

private:
    std::vector<std::string>& mDrawn;
};

class FlashKitScriptedElementsTest : public testing::Test
{
protected:
    // Builds a movie with one clip holding a dot and a bitmap, writes it to bytes and loads it
    // back, so the tests run on what the loader reads and not on the structures made here.
    FlashKitScriptedElementsTest()
    {
        GFxMovieData movie;
        movie.width = 640;
        movie.height = 480;
        GFxMovieElement cursor = FlashKitElement(GFxMovieElement::Kind_Clip, "cursor", 0, 0, 0, 0);
        // The dot sits at 0,0 inside the clip, so the position it is drawn at is the position of
        // the clip itself.
        cursor.children.push_back(FlashKitElement(GFxMovieElement::Kind_Rect, "dot", 0, 0, 4, 4));
        GFxMovieElement image = FlashKitElement(GFxMovieElement::Kind_Bitmap, "image", 0, 0, 8, 8);
        // Named relative to the movie: loaded from "ui/cursor.zuim", it is requested as
        // "ui/a.tpl".
        image.bitmap = "a.tpl";
        cursor.children.push_back(image);
        movie.elements = {cursor};
        using A = GFxMovieAction;
        // "follow" takes a mouse index and an alpha given over 100, so 40 becomes 0.40. It also
        // doubles the scale, which later calls to "turn" leave in place.
        movie.functions = {
            {"follow",
             {FlashKitAction(A::Op_FollowMouse, "cursor", {Arg{Arg::Kind_Number, "$1"}}),
              FlashKitAction(A::Op_SetAlpha, "cursor", {Arg{Arg::Kind_Number, "$2"}, Arg{Arg::Kind_Number, "100"}}),
              FlashKitAction(A::Op_SetScale, "cursor", {Arg{Arg::Kind_Number, "2"}})}},
            {"swap", {FlashKitAction(A::Op_SetImage, "cursor.image", {Arg{Arg::Kind_String, "$1"}})}},
            {"turn", {FlashKitAction(A::Op_SetRotation, "cursor", {Arg{Arg::Kind_Number, "90"}})}},
        };
        mOpener->files["ui/cursor.zuim"] = FlashKitBytes(movie);
        mLoader.SetState(GFxState::State_FileOpener, mOpener.GetPtr());
        mLoader.SetState(GFxState::State_Log, mLog.GetPtr());
        mLoader.SetState(GFxState::State_ImageCreator, mCreator.GetPtr());
        mLoader.SetState(GFxState::State_ImageLoader, mUrls.GetPtr());
        // This handle is released when the constructor ends; only the view is kept for the tests.
        GPtr<GFxMovieDef> const def = mLoader.CreateMovie("ui/cursor.zuim");
        mView = def->CreateInstance(true);
        mView->SetState(GFxState::State_RenderConfig, mConfig.GetPtr());
    }
    void call(char const* function, std::vector<GFxValue> const& args)
    {
        mView->Invoke(function, nullptr, args.data(), static_cast<unsigned>(args.size()));
    }
    static GFxValue number(double value)
    {
        GFxValue out;
        out.SetNumber(value);
        return out;
    }
    static GFxValue text(char const* value)
    {
        GFxValue out;
        out.SetString(value);
        return out;
    }
    // The dot's draw and the images drawn, for one display.
    std::vector<std::string> display()
    {
        // Both records are emptied first, so the answer covers this one display and nothing drawn
        // before it.
        mRenderer->calls.clear();
        mCreator->drawn.clear();
        mView->Display();
        // The first two calls are the begin of the display and the fill colour, so the dot's draw
        // is at index 2. With fewer calls at() throws instead of reading past the end.
        std::vector<std::string> seen = {mRenderer->calls.at(2)};
        seen.insert(seen.end(), mCreator->drawn.begin(), mCreator->drawn.end());
        return seen;
    }

    GPtr<FlashKitMemoryOpener> mOpener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    GPtr<FlashKitRecordingLog> mLog = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GPtr<ScriptedElementsCreator> mCreator = GPtr<ScriptedElementsCreator>::Adopt(new ScriptedElementsCreator);
    GPtr<FlashKitRecordingRenderer> mRenderer = GPtr<FlashKitRecordingRenderer>::Adopt(new FlashKitRecordingRenderer);
    GPtr<GFxRenderConfig> mConfig = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(mRenderer.GetPtr()));
    // Shares the creator's list, so display() sees images from files and from URLs alike. This is
    // why mCreator has to be declared earlier.
    GPtr<ScriptedElementsUrlLoader> mUrls =
        GPtr<ScriptedElementsUrlLoader>::Adopt(new ScriptedElementsUrlLoader(mCreator->drawn));
    GFxLoader mLoader;
    // Declared last and therefore released first, while the loader, the creator and its list of
    // drawn images still exist.
    GPtr<GFxMovieView> mView;
};

TEST_F(FlashKitScriptedElementsTest, AnElementFollowsItsOwnMouseAtItsAlphaAndScale)
{
    mView->SetMouseCursorCount(2);
    call("follow", {number(0), number(40)});
    // The last argument is the mouse index. "follow" was given 0, so the move of mouse 0 to
    // 200,150 decides the position and not this one.
    mView->HandleEvent(GFxMouseEvent(GFxEvent::MouseMove, 0, 50, 60, 0.0f, 1));
    mView->HandleEvent(GFxMouseEvent(GFxEvent::MouseMove, 0, 200, 150, 0.0f, 0));
    // The size stays 4x4 although the scale is 2, because the scale travels in the matrix checked
    // next.
    EXPECT_EQ(display(), (std::vector<std::string>{"Draw 2 at 200,150 size 4x4 alpha 0.40", "ui/a.tpl"}));
    EXPECT_FLOAT_EQ(mRenderer->matrix.M[0][0], 2.0f);
    call("turn", {});
    // Called only to make the renderer record the turned matrix; its answer is not needed.
    display();
    // For a scale of 2 turned by 90 degrees this entry is 2 * sin(90) = 2. The tolerance allows
    // for rounding in the sine.
    EXPECT_NEAR(mRenderer->matrix.M[1][0], 2.0f, 1e-5f) << "a quarter turn";
}

TEST_F(FlashKitScriptedElementsTest, ABitmapKeepsItsImageWhenTheNewOneCannotBeMade)
{
    call("swap", {text("b.tpl")});
    EXPECT_EQ(display().back(), "ui/b.tpl");
    call("swap", {text("missing.tpl")});
    // The creator gave null for the missing file, so the earlier image is still drawn and one line
    // is logged.
    EXPECT_EQ(display().back(), "ui/b.tpl");
    EXPECT_EQ(mLog->lines.size(), 1u);
    call("swap", {text("")});
    // Only the dot's entry is left. Unlike a missing file, an empty name removes the image.
    EXPECT_EQ(display().size(), 1u) << "an empty name shows no image";
    EXPECT_EQ(mCreator->requests,
              (std::vector<std::string>{"ui/a.tpl stand-in", "ui/b.tpl", "ui/missing.tpl"}));
}

TEST_F(FlashKitScriptedElementsTest, AnImageUrlIsAskedOfTheImageLoaderAndOneItDoesNotServeKeepsTheImage)
{
    call("swap", {text("img://photo/1/1")});
    EXPECT_EQ(display().back(), "img://photo/1/1");
    call("swap", {text("img://photo/9/1")});
    EXPECT_EQ(display().back(), "img://photo/1/1");
    EXPECT_EQ(mLog->lines.size(), 1u);
    EXPECT_EQ(mUrls->urls, (std::vector<std::string>{"img://photo/1/1", "img://photo/9/1"}));
    // The single entry comes from loading the movie itself, before either swap.
    EXPECT_EQ(mCreator->requests, (std::vector<std::string>{"ui/a.tpl stand-in"})) << "no file is looked for";
}
} // namespace
