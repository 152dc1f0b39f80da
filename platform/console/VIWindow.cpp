#include "console/VIWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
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
        std::fprintf(stderr, "No window (%s): running headless.\n", SDL_GetError());
        close();
        return false;
    }
    return true;
}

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
    SDL_UpdateTexture(mTexture, nullptr, rgb, static_cast<int>(width * 3));
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetRendererOutputSize(mRenderer, &windowWidth, &windowHeight);
    // The largest rectangle of the frame's aspect that fits, centred.
    double const scale =
        std::min(static_cast<double>(windowWidth) / width, static_cast<double>(windowHeight) / height);
    SDL_Rect target{0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale)};
    target.x = (windowWidth - target.w) / 2;
    target.y = (windowHeight - target.h) / 2;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, &target);
    SDL_RenderPresent(mRenderer);
}

bool VIWindow::pump()
{
    if (mWindow == nullptr)
    {
        return true;
    }
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0)
    {
        open = open && event.type != SDL_QUIT;
    }
    return open;
}
