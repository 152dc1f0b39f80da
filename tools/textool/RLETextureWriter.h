#pragma once
#include "TexImage.h"

#include <string>
#include <vector>

// Writes run-length texture files ("rlet") of an image as 32-bit RGBA texels in the console's
// tiled layout, encoded by the engine's own run-length codec with the image's most frequent texel
// pairs as keys (docs/texture-tool.md).
class RLETextureWriter
{
public:
    // False, with the reason in error, for sides that are not whole 4 x 4 tiles.
    static bool write(TexImage const& image, std::vector<u8>& file, std::string& error);
};
