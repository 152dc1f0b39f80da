#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "flashkit/GFxMovieDef.h"
#include "flashkit/GFxMovieInfo.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxValue.h"
#include "ui/ZKGFxEmptyUserEventHandler.h"
#include "ui/ZKGUIInputAction.h"

#include <vector>

class GFxExternalInterface;
class GFxRenderConfig;
class IZKPropertyVector;
class IZKUTimekeeper;
struct ZKGUIMouseStateReport;

// One running movie of a Flash layout: advances, draws and restarts it, places it in the window,
// and hands it the pointer, the GUI buttons, characters, focus and function calls with property
// values as arguments. Calls the movie makes to the game go to the given external interface.
class ZKFlashMovieData
{
public:
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(12);
    using InputActions = std::vector<ZKGUIInputAction*>;

    ZKFlashMovieData(IZKUTimekeeper const& timekeeper, GFxExternalInterface& interpreter);
    ~ZKFlashMovieData();
    ZKFlashMovieData(ZKFlashMovieData const&) = delete;
    ZKFlashMovieData& operator=(ZKFlashMovieData const&) = delete;

    void initWithFlashData(GPtr<GFxMovieDef> def, GPtr<GFxMovieView> view, GFxMovieInfo& info,
                           GFxRenderConfig& renderConfig);
    void unloadMovie();
    bool isLoaded() const { return static_cast<bool>(mView); }

    // Advance(frame time x scale, 2).
    void advanceMovie(float scale);
    void resetMovie();
    // Only when the viewport has an area.
    void drawMovie();
    bool askIfMovieWillDisplay() const;
    // The movie at (x, y), stretched over the window's size.
    void refreshMovieDisplayData(int x, int y, int windowWidth, int windowHeight);
    void setMovieOpacity(float opacity);
    void setMovieFocus(bool focus);
    // 0 sends nothing.
    void notifyMovieOfUnicodeCharacterInput(unsigned int character);
    bool isPositionOverVisibleRegion(int x, int y);
    // The pointer state and the GUI buttons that changed since the previous GUI update; x and y
    // receive the pointer position.
    void notifyMovieOfMouse(ZKGUIMouseStateReport const& report, InputActions const& actions, int const& player,
                            int& x, int& y);

    bool sendActionScriptWithNoArgs(char const* function);
    bool sendActionScriptWithNoArgs(ZKString const& function);
    // True when the call ran and produced a result.
    bool sendActionScriptWithParameterList(char const* function, ZKURefCountedPtr<IZKPropertyVector> const& args);

    GFxMovieView* getMovieView() const { return mView.GetPtr(); }
    GFxMovieInfo const& getMovieInfo() const { return mInfo; }
    // Converts each element by its property type; kinds a movie cannot take become undefined.
    static void convertArguments(IZKPropertyVector const& args, std::vector<GFxValue>& out);

private:
    void sendInputAction(ZKGUIInputAction const& action, int player, bool pressed);

    GPtr<GFxMovieDef> mDef;
    GPtr<GFxMovieView> mView;
    GFxMovieInfo mInfo;
    IZKUTimekeeper const& mTimekeeper;
    GFxExternalInterface& mInterpreter;
    GPtr<ZKGFxEmptyUserEventHandler> mUserEventHandler;
    ZKURefCountedPtr<IZKPropertyVector> mInputActionArgs;
    std::vector<GFxValue> mValues;
};
