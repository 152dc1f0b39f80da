#pragma once
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/IRALDevText.h"

#include "console/MTX.h"

struct OSFontHeader;

// Developer text in the console's ROM font: glyphs added over the frame in a 640 x 480 space,
// whatever the video mode. The colour is not used.
class RALDevTextWii : public IRALDevText
{
public:
    RALDevTextWii() = default;
    RALDevTextWii(RALDevTextWii const&) = delete;
    RALDevTextWii& operator=(RALDevTextWii const&) = delete;
    ~RALDevTextWii() override { shutdown(); }

    // Takes the font; the arguments are not used. False when its memory cannot be had.
    bool init(char const* name, unsigned int size, int flags) override;
    void shutdown() override;
    bool addString(char const* text, ZKUColor const& colour, int x, int y) override;
    bool isValid() const override { return mpFont != nullptr; }
    // Screen-pixel projection, additive blending, and position and texture coordinates as
    // 16-bit integers in vertex format 0.
    bool begin() override;
    // Blending off and the usual depth test again.
    bool end() override;
    bool onDeviceLost() override { return true; }
    bool onDeviceReset() override { return true; }

private:
    // Returns the advance of the text in pixels.
    int DrawString(int x, int y, char const* text);
    void LoadSheet(void* image);
    void DrawCell(int x, int y, int s, int t);

    OSFontHeader* mpFont = nullptr;
    Mtx44 mProjection = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Mtx mView = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    SALMemoryAllocator32BWii mAllocator;
};
