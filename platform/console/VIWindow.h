#pragma once
// The window that shows frames on the host: 640 x 480, resizable, the frame scaled with its aspect
// kept. Opened only when a display is there; when SDL2 cannot start, the stand-in stays headless.
#include "console/Types.h"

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
    // Handles the window's events; false once it was closed.
    bool pump();

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    u32 mTextureWidth = 0;
    u32 mTextureHeight = 0;
};
