/*
 * Holds one Flash movie as a definition, a playing view and size information, and feeds it time,
 * window geometry, input and script calls. initWithFlashData fills it and unloadMovie empties it;
 * without a view the other calls have no effect on a movie, and queries answer false. Mouse
 * reports become view events and, where an action matches, calls to the movie's
 * "handleInputAction". Script arguments pass through convertArguments into mValues, which is
 * reused from call to call.
 */
#include "ui/ZKFlashMovieData.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "flashkit/GFxExternalInterface.h"
#include "flashkit/GFxMovieRoot.h"
#include "flashkit/GFxRenderConfig.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/ZKGUIMouseStateReport.h"

namespace
{
constexpr eAllocBucket kAllocBucketFlashMovieArgs = static_cast<eAllocBucket>(64);
}

ZKFlashMovieData::ZKFlashMovieData(IZKUTimekeeper const& timekeeper, GFxExternalInterface& interpreter)
    : mTimekeeper(timekeeper), mInterpreter(interpreter),
      mUserEventHandler(GPtr<ZKGFxEmptyUserEventHandler>::Adopt(new ZKGFxEmptyUserEventHandler)),
      mInputActionArgs(new (kAllocBucketFlashMovieArgs) ZKPropertyVector(3))
{
    // The slots are string, int and bool, in the order sendInputAction overwrites them; changing
    // one side means changing the other. If the vector could not be allocated, input actions are
    // not sent.
    if (mInputActionArgs)
    {
        mInputActionArgs->addProperty(kPropertyType_string,
                                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFlashMovieArgs, ZKString()));
        mInputActionArgs->addProperty(kPropertyType_int,
                                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFlashMovieArgs, 0));
        mInputActionArgs->addProperty(kPropertyType_bool,
                                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFlashMovieArgs, false));
    }
}

ZKFlashMovieData::~ZKFlashMovieData()
{
    unloadMovie();
}

// Definition and view may each be null, and each is set up only when present. The view gets the
// external interface and user event handler here, before this class first advances it.
void ZKFlashMovieData::initWithFlashData(GPtr<GFxMovieDef> def, GPtr<GFxMovieView> view, GFxMovieInfo& info,
                                         GFxRenderConfig& renderConfig)
{
    mDef = def;
    mView = view;
    mInfo = info;
    if (mDef)
    {
        mDef->SetState(GFxState::State_RenderConfig, &renderConfig);
    }
    if (mView)
    {
        mView->SetState(GFxState::State_RenderConfig, &renderConfig);
        mView->SetState(GFxState::State_ExternalInterface, &mInterpreter);
        mView->SetViewScaleMode(GFxMovieView::SM_ExactFit);
        // One mouse cursor per player index: notifyMovieOfMouse passes the player as the mouse
        // number, so 0 to 3 are usable.
        mView->SetMouseCursorCount(4);
        mView->SetState(GFxState::State_UserEventHandler, mUserEventHandler.GetPtr());
    }
}

void ZKFlashMovieData::unloadMovie()
{
    // The view goes first because it plays the definition released after it.
    mView.Clear();
    mDef.Clear();
    mInfo.Clear();
}

void ZKFlashMovieData::advanceMovie(float scale)
{
    if (mView)
    {
        // The scale changes playing speed: a frame of 0.04 seconds at scale 0.5 advances the movie
        // by 0.02 seconds.
        mView->Advance(mTimekeeper.getFrameDeltaInSeconds() * scale, 2);
    }
}

void ZKFlashMovieData::resetMovie()
{
    if (mView)
    {
        mView->Restart();
        // The advance of zero seconds processes the restarted movie without using up any of its
        // playing time.
        mView->Advance(0.0f, 0);
    }
}

void ZKFlashMovieData::drawMovie()
{
    if (!mView)
    {
        return;
    }
    GViewport viewport;
    mView->GetViewport(&viewport);
    // A viewport with no area is skipped, so the view is never asked to display into it.
    if (viewport.Width > 0 && viewport.Height > 0)
    {
        mView->Display();
    }
}

bool ZKFlashMovieData::askIfMovieWillDisplay() const
{
    // The query belongs to GFxMovieRoot and not to the view interface. The cast is unchecked, so
    // every view given to this class must be a GFxMovieRoot.
    return mView && static_cast<GFxMovieRoot*>(mView.GetPtr())->ZK_AskIfMovieWillDisplay();
}

void ZKFlashMovieData::refreshMovieDisplayData(int x, int y, int windowWidth, int windowHeight)
{
    // The movie's size is a divisor below, so a zero width or height must stop here.
    if (!mView || mInfo.Width <= 0 || mInfo.Height <= 0)
    {
        return;
    }
    GViewport viewport;
    viewport.BufferWidth = windowWidth;
    viewport.BufferHeight = windowHeight;
    viewport.Left = x;
    viewport.Top = y;
    // The movie's width cancels out apart from float rounding: a 640 window and a 1280 movie give
    // 0.5, then 640 again. The viewport therefore follows the window, and SM_ExactFit stretches
    // the movie to it.
    viewport.Width = static_cast<int>(static_cast<float>(windowWidth) / static_cast<float>(mInfo.Width) *
                                      static_cast<float>(mInfo.Width));
    viewport.Height = static_cast<int>(static_cast<float>(windowHeight) / static_cast<float>(mInfo.Height) *
                                       static_cast<float>(mInfo.Height));
    mView->SetViewport(viewport);
}

void ZKFlashMovieData::setMovieOpacity(float opacity)
{
    if (mView)
    {
        mView->SetBackgroundAlpha(opacity);
    }
}

void ZKFlashMovieData::setMovieFocus(bool focus)
{
    if (mView)
    {
        mView->HandleEvent(GFxEvent(focus ? GFxEvent::SetFocus : GFxEvent::KillFocus));
    }
}

void ZKFlashMovieData::notifyMovieOfUnicodeCharacterInput(unsigned int character)
{
    if (mView && character != 0)
    {
        mView->HandleEvent(GFxCharEvent(character));
    }
}

bool ZKFlashMovieData::isPositionOverVisibleRegion(int x, int y)
{
    if (!mView)
    {
        return false;
    }
    // The hit test takes coordinates relative to the viewport: with the viewport's left edge at
    // 100, a point at x 130 is tested at 30.
    GViewport viewport;
    mView->GetViewport(&viewport);
    return mView->HitTest(static_cast<float>(x - viewport.Left), static_cast<float>(y - viewport.Top),
                          GFxMovieView::HitTest_Shapes);
}

// Sends the pointer position on every call, but buttons only when they differ from the previous
// report. x and y receive the reported position even when there is no view.
void ZKFlashMovieData::notifyMovieOfMouse(ZKGUIMouseStateReport const& report, InputActions const& actions,
                                          int const& player, int& x, int& y)
{
    x = report.x;
    y = report.y;
    if (!mView)
    {
        return;
    }
    auto const mouse = static_cast<unsigned int>(player);
    auto const fx = static_cast<float>(x);
    auto const fy = static_cast<float>(y);
    // When the pointer is taken the movie sees no button held, though it still follows the
    // movement.
    mView->NotifyMouseState(fx, fy, report.pointerTaken ? 0u : report.buttonMask, mouse);
    mView->HandleEvent(GFxMouseEvent(GFxEvent::MouseMove, 0, fx, fy, 0.0f, mouse));
    for (unsigned int index = 0; index < ZKGUIMouseStateReport::kButtonCount; ++index)
    {
        bool const now = report.currentButtons[index];
        if (now == report.previousButtons[index])
        {
            continue;
        }
        if (index == 0)
        {
            // Skips the click and also the actions bound to button 0. Other buttons still send
            // theirs, taken or not.
            if (report.pointerTaken)
            {
                continue;
            }
            mView->HandleEvent(GFxMouseEvent(now ? GFxEvent::MouseDown : GFxEvent::MouseUp, 0, fx, fy, 0.0f, mouse));
        }
        for (ZKGUIInputAction const* action : actions)
        {
            // An action fires on one edge only: with keyId 3 and onKeyDown true it is sent when
            // button 3 goes down, and not when it comes up. Several actions may match the same
            // edge.
            if (action != nullptr && action->keyId == static_cast<int>(index) && action->onKeyDown == now)
            {
                sendInputAction(*action, player, now);
            }
        }
    }
}

void ZKFlashMovieData::sendInputAction(ZKGUIInputAction const& action, int player, bool pressed)
{
    if (!mInputActionArgs)
    {
        return;
    }
    (*mInputActionArgs)[0]->get<ZKString>() = action.action;
    (*mInputActionArgs)[1]->get<int>() = player;
    (*mInputActionArgs)[2]->get<bool>() = pressed;
    sendActionScriptWithParameterList("handleInputAction", mInputActionArgs);
}

// True needs both a successful call and a defined result, so a function that runs but returns
// nothing also gives false.
bool ZKFlashMovieData::sendActionScriptWithNoArgs(char const* function)
{
    if (!mView)
    {
        return false;
    }
    GFxValue result;
    return mView->Invoke(function, &result, nullptr, 0) && !result.IsUndefined();
}

bool ZKFlashMovieData::sendActionScriptWithNoArgs(ZKString const& function)
{
    return sendActionScriptWithNoArgs(function.c_str());
}

bool ZKFlashMovieData::sendActionScriptWithParameterList(char const* function,
                                                         ZKURefCountedPtr<IZKPropertyVector> const& args)
{
    if (!mView)
    {
        return false;
    }
    if (args)
    {
        convertArguments(*args, mValues);
    }
    else
    {
        // Clears what the last call left, so a null list really means no arguments.
        mValues.clear();
    }
    GFxValue result;
    bool const called = mView->Invoke(function, &result, mValues.data(), static_cast<unsigned int>(mValues.size()));
    return called && !result.IsUndefined();
}

// Keeps argument positions: a list of int 7, a null entry and string "a" becomes 7, undefined,
// "a". Dropping the empty entry would shift the later arguments.
void ZKFlashMovieData::convertArguments(IZKPropertyVector const& args, std::vector<GFxValue>& out)
{
    out.resize(args.size());
    for (unsigned long i = 0; i < args.size(); ++i)
    {
        PropertyTypeValuePair const* const pair = args.getTypeValuePair(i);
        GFxValue& value = out[i];
        // out is reused, so each value is reset first; an entry that is empty or of an unhandled
        // type then reads as undefined instead of an earlier call's value.
        value.SetUndefined();
        if (pair == nullptr || pair->value == nullptr)
        {
            continue;
        }
        ZKPropertyValue const& stored = *pair->value;
        switch (pair->type)
        {
        case kPropertyType_int:
            value.SetNumber(stored.get<int>());
            break;
        case kPropertyType_UnsignedInt:
            value.SetNumber(stored.get<unsigned int>());
            break;
        case kPropertyType_float:
            value.SetNumber(stored.get<float>());
            break;
        case kPropertyType_bool:
            value.SetBoolean(stored.get<bool>());
            break;
        case kPropertyType_string:
            value.SetString(stored.get<ZKString>().c_str());
            break;
        case kPropertyType_stringtoken:
            value.SetString(stored.get<ZKStringToken>().getStr().c_str());
            break;
        case kPropertyType_Identifier:
            value.SetString(stored.get<ZKIdentifier>().getToken().getStr().c_str());
            break;
        case kPropertyType_unicodestring:
            value.SetStringW(stored.get<ZKUnicodeString>().c_str());
            break;
        case kPropertyType_unicodestringtoken:
            value.SetStringW(stored.get<ZKUnicodeStringToken>().getStr().c_str());
            break;
        default:
            // Resource names have no case of their own and are recognised by the stored value; any
            // other type stays undefined.
            if (ZKUResourceName const* const name = stored.tryGet<ZKUResourceName>())
            {
                value.SetStringW(name->getStr().c_str());
            }
            break;
        }
    }
}
