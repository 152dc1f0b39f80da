#pragma once
#include "TexImage.h"

#include <string>

// Reads a PNG file of any colour type into colour words with alpha (opaque where it has none).
class PNGImageReader
{
public:
    // False, with the reason in error, when the file is no PNG or is larger than a texture can be.
    static bool read(std::string const& path, TexImage& image, std::string& error);
};
