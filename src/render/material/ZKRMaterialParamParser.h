#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRTexture;
class IZKUResourceManager;
class ZKString;
class ZKUResourceName;
class ZKUMatrix;
class ZKUVector3;
class ZKUVector4;

// Turns the text of a material or value-set parameter into its value. Numbers read as the C
// library reads them in the C locale: text that is not a number reads as 0.
class ZKRMaterialParamParser
{
public:
    // Exactly three numbers separated by ",".
    static bool parseVector3(ZKUVector3& out, ZKString const& text);
    // At least four numbers separated by ","; the others are ignored.
    static bool parseVector4(ZKUVector4& out, ZKString const& text);
    static bool parseFloat(float& out, ZKString const& text);
    // The texture a material file names, loaded through the manager: text holding "Textures/" (any
    // case) is the path itself; otherwise it lies in the folder above the "Materials" folder of
    // materialFile, else beside materialFile. False when it does not load.
    static bool parseTexture(ZKURefCountedConstPtr<IZKRTexture>& out, ZKString const& text,
                             ZKUResourceName const& materialFile, IZKUResourceManager const& manager);
    // "true" and "1" are true, any other text false.
    static bool parseBool(bool& out, ZKString const& text);
    // Exactly sixteen numbers separated by ",", row after row.
    static bool parseMatrix(ZKUMatrix& out, ZKString const& text);
    // A number; negative gives 0, others are truncated and held to 32 bits.
    static bool parseDword(unsigned int& out, ZKString const& text);
};
