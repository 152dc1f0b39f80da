#pragma once
#include "render/device/eRALSurfaceFormat.h"

// A texture of the render device, as far as pixel access reaches into it.
class IRALTexture
{
public:
    virtual ~IRALTexture() = default;
    // The addresses of the red, green, blue and alpha bytes of pixel (x, y) in locked texel memory
    // of the format; alpha is null for a format without it. False when the format has no such
    // addresses.
    virtual bool calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data,
                                             eRALSurfaceFormat format, unsigned int pitch,
                                             unsigned char*& red, unsigned char*& green, unsigned char*& blue,
                                             unsigned char*& alpha) = 0;
    virtual bool calcColorComponentPositionsConst(unsigned int x, unsigned int y, unsigned char const* data,
                                                  eRALSurfaceFormat format, unsigned int pitch,
                                                  unsigned char const*& red, unsigned char const*& green,
                                                  unsigned char const*& blue,
                                                  unsigned char const*& alpha) const = 0;
};
