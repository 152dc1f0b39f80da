#pragma once
#include "TexImage.h"

#include "console/GXEnum.h"

#include <string>
#include <vector>

// Writes texture palette files of one image without a palette or smaller levels, in the formats
// the device's texture loader takes for colour: RGBA8, RGB5A3, CMPR, I8 and IA8. The texture
// repeats at its edges and is filtered linearly.
class TPLFileWriter
{
public:
    // The format of a name ("rgba8", "rgb5a3", "cmpr", "i8", "ia8"); false for any other.
    static bool formatFromName(std::string const& name, GXTexFmt& format);
    // The whole file of the image in that format.
    static std::vector<u8> write(TexImage const& image, GXTexFmt format);
};
