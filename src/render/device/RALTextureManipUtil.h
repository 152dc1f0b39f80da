#pragma once
#include "render/device/eRALSurfaceFormat.h"

class IRALTexture;
class RALTextureCopier;
class RALTextureCopierARGB;
class ZKUColor;
struct RALTextureInfo;

// Reading and painting single texels of locked texture memory, and whole-texture fills, copies and
// layer blends. Texels are found through the texture's own addressing; a channel without an
// address is left out.
class RALTextureManipUtil
{
public:
    // The red, green, blue and alpha addresses of texel (x, y) in the console's tiled layouts: all
    // four for 32-bit RGBA; for 8-bit formats only the fourth, the others null. False for any other
    // format. The caller keeps x and y inside the texture.
    static bool calcTPLColorComponentPositionsStatic(unsigned int x, unsigned int y, unsigned int width,
                                                     unsigned char* data, eRALSurfaceFormat format,
                                                     unsigned int pitch, unsigned char*& c0,
                                                     unsigned char*& c1, unsigned char*& c2,
                                                     unsigned char*& c3);

    // Each channel is its byte / 255.
    static bool getColorValueForPixel(IRALTexture const& texture, unsigned char const* data,
                                      unsigned int pitch, eRALSurfaceFormat format, unsigned int x,
                                      unsigned int y, ZKUColor& out);
    // Each byte is its channel clamped to 0..1 and scaled by 255, truncated.
    static bool setColorValueForPixel(IRALTexture& texture, unsigned char* data, unsigned int pitch,
                                      eRALSurfaceFormat format, unsigned int x, unsigned int y,
                                      ZKUColor const& colour);
    // Per channel: a channel of amount at or above 0 takes 255 x amount away down to 0, and a byte
    // then below 255 x floor becomes 0; a negative one adds 255 x -amount up to the same byte of
    // limitData (255 without). Scaled values are truncated and taken modulo 256; values that are
    // not numbers count as 0. The sum of what was taken away, minus what was added.
    static int subtractColorValueForPixel(IRALTexture& texture, unsigned char* data, unsigned int pitch,
                                          eRALSurfaceFormat format, unsigned int x, unsigned int y,
                                          ZKUColor const& amount, ZKUColor const& floor,
                                          unsigned char const* limitData);
    // The same for the texels of row y from xBegin up to (not including) xEnd, which the caller
    // keeps inside the texture: what one pass over a texture does a row at a time. The addresses
    // step along the row, and in 32-bit RGBA a texel's four channels are taken away in one
    // operation. The sum over the row.
    static int subtractColorValueForRow(IRALTexture& texture, unsigned char* data, unsigned int pitch,
                                        eRALSurfaceFormat format, unsigned int y, unsigned int xBegin,
                                        unsigned int xEnd, ZKUColor const& amount, ZKUColor const& floor,
                                        unsigned char const* limitData);
    // Lowers value by amount, not below 0, then to 0 when below floor; what was taken away.
    static int subtractColorValue(unsigned char& value, unsigned char amount, unsigned char floor);
    // Raises value by amount, not above ceiling (a value already at or above it stays); what was
    // added.
    static int addColorValue(unsigned char& value, unsigned char amount, unsigned char ceiling);

    // A 32-bit RGBA texture filled with the colour.
    static bool colorFillPlatformTexture(ZKUColor const& colour, RALTextureInfo const& info,
                                         unsigned char* data, unsigned int pitch);
    // A 32-bit RGBA texture from a bitmap of R, G, B bytes per texel; alpha 255.
    static bool copyTexelsFromBitmapToPlatformTexture(RALTextureInfo const& info, unsigned char* data,
                                                      unsigned char const* bitmap, unsigned int pitch);
    // Clamps amount to 0..1; true when the sizes match and the target is a usable RGBA texture.
    static bool setupLayerBlend(RALTextureCopierARGB& target, RALTextureCopier const& source, float& amount);
    // Lays the source over the target: a 32-bit source (format 0 or 2) replaces red, green and blue
    // and makes the target opaque; an 8-bit intensity source is a mask that tints with the colour
    // from the threshold amount up. Other formats fail.
    static bool blendLayers(RALTextureCopierARGB& target, RALTextureCopier const& source, float amount,
                            ZKUColor const& colour);
};
