#pragma once

class IZKRRenderer;
class ZKRScreenBlur;

// Blurs further: each refinement draws the current blur image into a new blur capture. The first
// one sets the grid and the one-texel offset up; so does the refiner's end, for the final draw.
class ZKRBlurRefiner
{
public:
    ZKRBlurRefiner(ZKRScreenBlur& blur, IZKRRenderer& renderer) : mBlur(blur), mRenderer(renderer) {}
    ~ZKRBlurRefiner();
    ZKRBlurRefiner(ZKRBlurRefiner const&) = delete;
    ZKRBlurRefiner& operator=(ZKRBlurRefiner const&) = delete;

    // False when no capture can begin.
    bool refineBlur();
    void setupScreen();

private:
    ZKRScreenBlur& mBlur;
    IZKRRenderer& mRenderer;
    bool mScreenSetUp = false;
};
