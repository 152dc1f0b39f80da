#pragma once
// The real movies of the sample disc's screens, driven as the pointer would drive them: a layout's
// movie, a text field's content, a click at a stage position and the movie player's reports.
#include "core/string/ZKStringToken.h"
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxMovieView.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

inline GFxMovieView& layoutMovie(IZKGUIManager& gui, char const* layout)
{
    auto* const flash = dynamic_cast<ZKFlashMovieLayout*>(gui.findUILayoutByName(ZKStringToken(layout)));
    EXPECT_NE(flash, nullptr) << layout;
    return *flash->getMovieView();
}

inline std::string movieText(GFxMovieView const& view, char const* path)
{
    std::u16string out;
    view.GetText(path, out);
    return std::string(out.begin(), out.end());
}

// A press and a release of the pointer at the stage position, each with a frame after it, over the
// whole 640 x 480 window the movie is drawn in once shown. The messages the movie sends wait in the
// bus's queue for its next update.
inline void clickMovie(GFxMovieView& view, float x, float y)
{
    GViewport viewport;
    viewport.BufferWidth = viewport.Width = 640;
    viewport.BufferHeight = viewport.Height = 480;
    view.SetViewport(viewport);
    view.SetMouseCursorCount(1);
    view.HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y));
    view.Advance(1.0f / 30.0f);
    view.HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y));
    view.Advance(1.0f / 30.0f);
}

// The movie player's reports among the report writer's lines.
inline std::vector<std::string> movieReports(std::vector<std::string> const& lines)
{
    std::vector<std::string> out;
    std::ranges::copy_if(lines, std::back_inserter(out),
                         [](std::string const& line) { return line.starts_with("GFx"); });
    return out;
}
