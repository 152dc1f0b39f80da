#pragma once
// The window that shows frames on the host: 640 x 480, resizable, the frame scaled with its aspect
// kept. Opened only when a display is there; when SDL2 cannot start, the stand-in stays headless.
// While it is open it is the remote of channel 0: the mouse over the frame is the pointer, the
// left button A, the right button B, and keys stand for the other buttons (see the README).
#include "console/KPAD.h"
#include "console/Types.h"

union SDL_Event;

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class VIWindow
{
public:
    // False when there is no display, or (after one line on standard error) SDL2 cannot start.
    bool open();
    void close();
    bool isOpen() const { return mWindow != nullptr; }
    void present(u8 const* rgb, u32 width, u32 height);
    // Handles the window's events, feeding the remote's changes as samples; false once it was
    // closed.
    bool pump();

private:
    // True when the event changed the remote's state.
    bool handleRemoteEvent(SDL_Event const& event);
    void pointAt(int x, int y);

    KPADStatus mRemote{};
    // Where the frame was last shown in the window.
    int mFrameX = 0;
    int mFrameY = 0;
    int mFrameWidth = 0;
    int mFrameHeight = 0;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    u32 mTextureWidth = 0;
    u32 mTextureHeight = 0;
};
