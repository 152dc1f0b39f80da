#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector2.h"
#include "render/device/eRALSurfaceFormat.h"

class ZKRTexture;

// Direct access to the texels of a 32-bit RGBA texture, made on the stack around one piece of work:
// reading the colour under a texture coordinate, filling, and painting a graded disc that takes
// colour away (or adds it back up to an optional limit texture). The caller locks before and
// unlocks after; the manipulator never locks by itself.
class ZKRTextureManipulator
{
public:
    // Nothing is locked yet; both textures outlive the manipulator.
    explicit ZKRTextureManipulator(ZKRTexture& texture, ZKRTexture const* limit = nullptr);
    ~ZKRTextureManipulator() { unlock(); }
    ZKRTextureManipulator(ZKRTextureManipulator const&) = delete;
    ZKRTextureManipulator& operator=(ZKRTextureManipulator const&) = delete;

    // Level 0 of the texture and of the limit texture. False (nothing left locked) for a texture
    // that is not 32-bit RGBA, one that cannot be locked, or a limit of another pitch.
    bool lock();
    // Flushes what was written so the next frame samples it; nothing for a manipulator not locked.
    void unlock();

    // The texel under a coordinate: each of u and v is mirrored when negative and folded into 0..1
    // (1.25 gives 0.25, 1.0 and 2.0 give 1.0), then scaled by the side minus one and truncated.
    // Values that are not finite count as 0.
    void calcPixelPos(ZKUVector2 const& uv, unsigned int& x, unsigned int& y) const;
    // Opaque black when not locked.
    ZKUColor getColorValue(ZKUVector2 const& uv) const;
    void colorFill(ZKUColor const& colour);
    // Every texel of locked 32-bit RGBA texels of the texture, row by row, takes the colour, each
    // channel clamped to 0..1 and scaled by 255; false for another format.
    static bool colorFill(ZKRTexture& texture, unsigned char* texels, unsigned int pitch,
                          ZKUColor const& colour);
    // Paints a disc of the radius (a texture-coordinate length) about uv: colour at the centre
    // falling to 15 % of it at the rim, taken away down to floorColour (a negative colour adds, up
    // to the limit texture). Every texel is painted at most once; rows outside are skipped. The
    // total taken away minus the total added, in byte steps; 0 when not locked or for a radius
    // under one texel.
    int subtractColorValueInCircle(ZKUVector2 const& uv, float radius, ZKUColor const& colour,
                                   ZKUColor const& floorColour) const;

private:
    struct Span
    {
        int row;
        int centre;
        int halfWidth;
        ZKUColor colour;
        ZKUColor step;
    };
    // A span on the row below the centre and its mirror above.
    int paintSpans(Span const& below, int rowAbove, ZKUColor const& floorColour) const;
    int paintSpan(Span const& span, ZKUColor const& floorColour) const;
    int paintTexel(int x, int y, ZKUColor const& colour, ZKUColor const& floorColour) const;

    ZKRTexture& mTexture;
    ZKRTexture const* mpLimit;
    unsigned char* mpTexels = nullptr;
    unsigned char const* mpLimitTexels = nullptr;
    eRALSurfaceFormat mFormat = kRALSurfaceFormat_None;
    unsigned int mPitch = 0;
};
