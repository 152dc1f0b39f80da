/*
 * Turns the text of material files into typed values and textures. Vectors and matrices go through
 * parseNumbers, which splits at commas and checks the number of pieces, and their output is
 * written only on success. Floats, booleans and dwords report success for whatever text they get.
 * Textures are loaded by a path that may first be completed from the material file's own location.
 */
#include "render/material/ZKRMaterialParamParser.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector3.h"
#include "core/math/ZKUVector4.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringTokenizer.h"
#include "core/string/ZKUnicodeString.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKUResourceManager.h"

#include <cstring>
#include <limits>

namespace
{
// A piece of a vector is at most this long.
constexpr unsigned long kMaxNumberLength = 1023;

// The first count numbers of text, which must have exactly count pieces, or at least count when
// more are allowed.
bool parseNumbers(ZKString const& text, float* out, unsigned long count, bool moreAllowed)
{
    ZKStringTokenizer::Tokens pieces;
    ZKStringTokenizer().tokenize(text, ',', pieces, false);
    // With count 4 and more allowed, five pieces pass and the fifth is ignored; without it, only
    // exactly four pass.
    if (pieces.size() < count || (!moreAllowed && pieces.size() != count))
    {
        return false;
    }
    for (unsigned long i = 0; i < count; ++i)
    {
        // Failing here can leave out partly filled, which is why the callers pass a local array.
        if (pieces[i].length() > kMaxNumberLength)
        {
            return false;
        }
        out[i] = pieces[i].getFloat();
    }
    return true;
}

// The first end units of path (none when end is negative) and "/".
ZKUnicodeString folderOf(ZKUnicodeString const& path, long end)
{
    ZKUnicodeString folder;
    path.substr(folder, 0, end > 0 ? static_cast<unsigned long>(end) : 0);
    folder.append(u'/');
    return folder;
}

// The folder a texture named without "Textures/" lies in, ending in "/".
ZKUnicodeString textureFolder(ZKUnicodeString const& materialFile)
{
    // For "Data/Materials/a.zkmat" the match is at 4, so the folder is "Data/", beside the
    // materials folder rather than in it.
    long const materials = materialFile.find(ZKUnicodeString(u"/Materials/"), 0, false);
    if (materials >= 0)
    {
        return folderOf(materialFile, materials);
    }
    // A path that starts with "Materials/" has no slash before it, so the search above misses it.
    if (materialFile.find(ZKUnicodeString(u"Materials/"), 0, false) == 0)
    {
        return ZKUnicodeString(u"/");
    }
    // Outside a materials folder, textures are looked for beside the material file; if no slash is
    // found the result is just "/".
    return folderOf(materialFile, materialFile.rfind(u'/', 0));
}
} // namespace

bool ZKRMaterialParamParser::parseTexture(ZKURefCountedConstPtr<IZKRTexture>& out, ZKString const& text,
                                          ZKUResourceName const& materialFile,
                                          IZKUResourceManager const& manager)
{
    ZKUnicodeString path;
    path.convert(text.c_str());
    // The text counts as a full path if "Textures/" occurs anywhere in it, not only at the start.
    if (text.find(ZKString("Textures/"), 0, false) < 0)
    {
        ZKUnicodeString const relative = path;
        path = textureFolder(materialFile.getStr());
        path.append(relative);
    }
    out = manager.loadTypedConst<IZKRTexture>(ZKUResourceName(path), true,
                                              IZKRTexture::getStaticResourceType());
    return static_cast<bool>(out);
}

bool ZKRMaterialParamParser::parseVector3(ZKUVector3& out, ZKString const& text)
{
    float v[3];
    if (!parseNumbers(text, v, 3, false))
    {
        return false;
    }
    out = ZKUVector3(v[0], v[1], v[2]);
    return true;
}

bool ZKRMaterialParamParser::parseVector4(ZKUVector4& out, ZKString const& text)
{
    float v[4];
    // Unlike parseVector3 and parseMatrix, extra pieces are accepted here and dropped.
    if (!parseNumbers(text, v, 4, true))
    {
        return false;
    }
    out = ZKUVector4(v[0], v[1], v[2], v[3]);
    return true;
}

bool ZKRMaterialParamParser::parseFloat(float& out, ZKString const& text)
{
    out = text.getFloat();
    return true;
}

bool ZKRMaterialParamParser::parseBool(bool& out, ZKString const& text)
{
    // The match is exact and case-sensitive: "TRUE" or "yes" gives false, still with a successful
    // return.
    out = std::strcmp(text.c_str(), "true") == 0 || std::strcmp(text.c_str(), "1") == 0;
    return true;
}

bool ZKRMaterialParamParser::parseMatrix(ZKUMatrix& out, ZKString const& text)
{
    float m[16];
    if (!parseNumbers(text, m, 16, false))
    {
        return false;
    }
    out = ZKUMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13],
                    m[14], m[15]);
    return true;
}

bool ZKRMaterialParamParser::parseDword(unsigned int& out, ZKString const& text)
{
    // A double holds every 32-bit integer exactly, which a float does not.
    double const value = text.getDouble();
    // Written as a negation so that NaN also gives 0, along with zero and negative numbers.
    if (!(value > 0.0))
    {
        out = 0;
    }
    else if (value >= static_cast<double>(std::numeric_limits<unsigned int>::max()))
    {
        // Converting an out-of-range double to an integer is undefined, so large values are
        // clamped first.
        out = std::numeric_limits<unsigned int>::max();
    }
    else
    {
        // The fraction is cut off, so 2.9 becomes 2.
        out = static_cast<unsigned int>(value);
    }
    return true;
}
