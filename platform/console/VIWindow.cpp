/*
 * Shows RGB frames in an SDL2 window and turns that window's mouse and keyboard events into the
 * state of the remote on channel 0. Until open succeeds, present does nothing and pump just
 * returns true. present stores the rectangle the frame covers, and pointAt measures the mouse
 * against it, so the pointer stays invalid until a frame has been shown. pump folds the waiting
 * events into mRemote and passes it on as one sample if something changed.
 */
#include "console/VIWindow.h"

#include "console/InputScript.h"
#include "console/OS.h"
#include "console/WPAD.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// A variable that is set but empty counts as no display.
bool displayPresent()
{
    for (char const* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        char const* value = std::getenv(name);
        if (value != nullptr && *value != 0)
        {
            return true;
        }
    }
    return false;
}

struct KeyButton
{
    SDL_Keycode key;
    u32 button;
};

// The keys that stand for the remote's buttons besides the mouse's A and B; Z and C are the
// Nunchuk's, which the window's remote always has.
constexpr KeyButton kKeyButtons[] = {
    {SDLK_HOME, KPAD_BUTTON_HOME},      {SDLK_h, KPAD_BUTTON_HOME},       {SDLK_LEFT, KPAD_BUTTON_LEFT},
    {SDLK_RIGHT, KPAD_BUTTON_RIGHT},    {SDLK_UP, KPAD_BUTTON_UP},        {SDLK_DOWN, KPAD_BUTTON_DOWN},
    {SDLK_EQUALS, KPAD_BUTTON_PLUS},    {SDLK_KP_PLUS, KPAD_BUTTON_PLUS}, {SDLK_MINUS, KPAD_BUTTON_MINUS},
    {SDLK_KP_MINUS, KPAD_BUTTON_MINUS}, {SDLK_1, KPAD_BUTTON_1},          {SDLK_2, KPAD_BUTTON_2},
    {SDLK_z, KPAD_BUTTON_Z},            {SDLK_c, KPAD_BUTTON_C},
};

// An unmapped key gives 0, so setting or clearing its bits leaves the held buttons as they were.
u32 buttonOfKey(SDL_Keycode key)
{
    for (KeyButton const& k : kKeyButtons)
    {
        if (k.key == key)
        {
            return k.button;
        }
    }
    return 0;
}

u32 buttonOfMouse(u8 button)
{
    if (button == SDL_BUTTON_LEFT)
    {
        return KPAD_BUTTON_A;
    }
    return button == SDL_BUTTON_RIGHT ? u32{KPAD_BUTTON_B} : 0u;
}
} // namespace

bool VIWindow::open()
{
    if (!displayPresent())
    {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "No window (%s): running headless.\n", SDL_GetError());
        return false;
    }
    mWindow = SDL_CreateWindow("Zoo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                               SDL_WINDOW_RESIZABLE);
    mRenderer = mWindow != nullptr ? SDL_CreateRenderer(mWindow, -1, 0) : nullptr;
    if (mRenderer == nullptr)
    {
        // Printed before close, whose SDL calls could replace the error text.
        std::fprintf(stderr, "No window (%s): running headless.\n", SDL_GetError());
        close();
        return false;
    }
    // Starts from an empty state, so no button held in an earlier window stays down. The Nunchuk
    // format goes with the Z and C keys.
    mRemote = KPADStatus{};
    mRemote.dataFormat = WPAD_FMT_FREESTYLE_ACC_DPD;
    // Comes last because a connect callback may run inside this call, when the remote is already
    // set up.
    WPADStandInSetConnection(0, WPAD_ERR_NONE);
    return true;
}

// Releases the texture, then its renderer, then the window, as each depends on the next. The null
// checks let it tidy up a half-finished open and be called twice.
void VIWindow::close()
{
    if (mTexture != nullptr)
    {
        SDL_DestroyTexture(mTexture);
    }
    if (mRenderer != nullptr)
    {
        SDL_DestroyRenderer(mRenderer);
    }
    if (mWindow != nullptr)
    {
        SDL_DestroyWindow(mWindow);
    }
    // Reads the pointers before they are cleared below; the quit balances the SDL_InitSubSystem in
    // open.
    if (mWindow != nullptr || mRenderer != nullptr)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    mTexture = nullptr;
    mRenderer = nullptr;
    mWindow = nullptr;
}

void VIWindow::present(u8 const* rgb, u32 width, u32 height)
{
    if (mRenderer == nullptr)
    {
        return;
    }
    // The texture is reused from frame to frame and rebuilt only when the frame size changes.
    if (mTexture == nullptr || width != mTextureWidth || height != mTextureHeight)
    {
        if (mTexture != nullptr)
        {
            SDL_DestroyTexture(mTexture);
        }
        mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     static_cast<int>(width), static_cast<int>(height));
        mTextureWidth = width;
        mTextureHeight = height;
    }
    if (mTexture == nullptr)
    {
        return;
    }
    // The pitch is three bytes a pixel with no padding between rows, so rgb must hold width *
    // height * 3 bytes.
    SDL_UpdateTexture(mTexture, nullptr, rgb, static_cast<int>(width * 3));
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetRendererOutputSize(mRenderer, &windowWidth, &windowHeight);
    // The largest rectangle of the frame's aspect that fits, centred.
    double const scale =
        std::min(static_cast<double>(windowWidth) / width, static_cast<double>(windowHeight) / height);
    // A 640 x 456 frame in a 640 x 480 window has scale min(1, 1.05) = 1, so it stays 640 x 456
    // and starts at y = (480 - 456) / 2 = 12.
    SDL_Rect target{0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale)};
    target.x = (windowWidth - target.w) / 2;
    target.y = (windowHeight - target.h) / 2;
    mFrameX = target.x;
    mFrameY = target.y;
    mFrameWidth = target.w;
    mFrameHeight = target.h;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // Paints the bars beside the frame black; the copy below covers only the target rectangle.
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, &target);
    SDL_RenderPresent(mRenderer);
}

bool VIWindow::pump()
{
    // With no window there is nothing to close, so a headless run goes on.
    if (mWindow == nullptr)
    {
        return true;
    }
    SDL_Event event;
    bool open = true;
    bool changed = false;
    while (SDL_PollEvent(&event) != 0)
    {
        open = open && event.type != SDL_QUIT;
        // The handler stands first in the condition, so it still runs for the events after the
        // first change.
        changed = handleRemoteEvent(event) || changed;
    }
    if (changed)
    {
        // However many events arrived, one sample with their combined result is fed.
        KPADStandInFeed(0, mRemote);
        if (InputScriptRecorder* const recorder = InputScriptStandInRecorder())
        {
            recorder->record(OSStandInFramesPumped(), mRemote);
        }
    }
    return open;
}

bool VIWindow::handleRemoteEvent(SDL_Event const& event)
{
    // Kept for comparison at the end: a repeated key-down sets a bit already set and so counts as
    // no change.
    u32 const hold = mRemote.hold;
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        pointAt(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        mRemote.hold |= buttonOfMouse(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        mRemote.hold &= ~buttonOfMouse(event.button.button);
        break;
    case SDL_KEYDOWN:
        mRemote.hold |= buttonOfKey(event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        mRemote.hold &= ~buttonOfKey(event.key.keysym.sym);
        break;
    default:
        break;
    }
    return hold != mRemote.hold;
}

// Window pixels to the pointer's -1..1 across the shown frame; off the frame the pointer is lost.
void VIWindow::pointAt(int x, int y)
{
    // No frame has been shown yet, or it shrank to nothing; this also avoids dividing by zero
    // below.
    if (mFrameWidth <= 0 || mFrameHeight <= 0)
    {
        mRemote.dpdValid = 0;
        return;
    }
    // With the frame at x = 0 and 640 wide, x = 0 gives -1, 320 gives 0 and 480 gives 0.5. The y
    // axis grows downwards in the same way.
    mRemote.pos.x = 2.0f * static_cast<f32>(x - mFrameX) / static_cast<f32>(mFrameWidth) - 1.0f;
    mRemote.pos.y = 2.0f * static_cast<f32>(y - mFrameY) / static_cast<f32>(mFrameHeight) - 1.0f;
    bool const inside =
        mRemote.pos.x >= -1.0f && mRemote.pos.x <= 1.0f && mRemote.pos.y >= -1.0f && mRemote.pos.y <= 1.0f;
    mRemote.dpdValid = inside ? 1 : 0;
}
