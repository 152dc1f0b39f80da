#pragma once

// What a movie file tells of itself before it is played.
struct GFxMovieInfo
{
    unsigned Version = 0;
    int Width = 0;
    int Height = 0;
    float FPS = 0.0f;
    unsigned FrameCount = 0;

    void Clear() { *this = GFxMovieInfo(); }
};
