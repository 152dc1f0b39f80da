#pragma once
#include "render/device/eRALSurfaceFormat.h"

class IRALDevice;
class IRALTexture;

// Moves textures between a source ("normal") surface format and a destination format.
class RALRuntimeTextureConverter
{
public:
    // A source of kRALSurfaceFormat_None takes the program's normal format: the format of the first
    // texture any such converter normalises.
    RALRuntimeTextureConverter(eRALSurfaceFormat const& source, eRALSurfaceFormat const& destination);

    // Re-initialises a texture of another format to the source format; true when it already has it.
    bool normalizeTexture(IRALTexture* texture, IRALDevice& device);
    // Converts a texture of another format to the destination format; true when it already has it.
    bool convertTexture(IRALTexture* texture, IRALDevice& device) const;

    static eRALSurfaceFormat sStaticSrcFormat;

private:
    eRALSurfaceFormat mSource;
    eRALSurfaceFormat mDestination;
};
