/*
 * Writes an image as a run-length coded RGBA8 texture. The texels are first rearranged into the
 * hardware's tiled order, the most frequent 4-byte elements are picked as keys, and
 * RALTextureHeaderRLE::write encodes the stream, being tried again with fewer keys when it fails.
 */
#include "RLETextureWriter.h"

#include "render/device/RALTextureHeaderRLE.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/RALTextureManipUtil.h"
#include "resource/ZKUCodecFactory.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
constexpr unsigned long kElementSize = 4;
constexpr unsigned int kMostKeys = 2;

std::vector<unsigned char> tiledTexels(TexImage const& image)
{
    std::vector<unsigned char> texels(4ul * image.width * image.height);
    for (u32 y = 0; y < image.height; ++y)
    {
        for (u32 x = 0; x < image.width; ++x)
        {
            unsigned char rgba[4];
            u32 const word = image.at(x, y);
            std::memcpy(rgba, &word, 4);
            unsigned char *r, *g, *b, *a;
            // The call points r, g, b and a at the places in texels for this texel's channels, so
            // the tiled layout is worked out there and not here.
            RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
                x, y, image.width, texels.data(), kRALSurfaceFormat_RGBA8, 4 * image.width, r, g, b, a);
            *r = rgba[0], *g = rgba[1], *b = rgba[2], *a = rgba[3];
        }
    }
    return texels;
}

// The elements that occur most often, most frequent first.
std::vector<unsigned long> frequentElements(std::vector<unsigned char> const& texels)
{
    std::map<unsigned long, unsigned long> counts;
    for (std::size_t i = 0; i + kElementSize <= texels.size(); i += kElementSize)
    {
        // The first byte becomes the highest, so the key's value doesn't depend on the host's byte
        // order.
        unsigned long const element = static_cast<unsigned long>(texels[i]) << 24 | texels[i + 1] << 16 |
                                      texels[i + 2] << 8 | texels[i + 3];
        ++counts[element];
    }
    // The map yields elements in rising order and the stable sort keeps it among equal counts, so
    // the same image gives the same keys.
    std::vector<std::pair<unsigned long, unsigned long>> ranked(counts.begin(), counts.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](auto const& a, auto const& b) { return a.second > b.second; });
    std::vector<unsigned long> keys;
    for (std::size_t i = 0; i < ranked.size() && i < kMostKeys; ++i)
    {
        keys.push_back(ranked[i].first);
    }
    return keys;
}
} // namespace

bool RLETextureWriter::write(TexImage const& image, std::vector<u8>& file, std::string& error)
{
    // Checked before tiling, so tiledTexels is given whole tiles only.
    if (image.width == 0 || image.height == 0 || image.width % 4 != 0 || image.height % 4 != 0)
    {
        error = "a run-length texture needs sides of whole 4 x 4 tiles";
        return false;
    }
    std::vector<unsigned char> const texels = tiledTexels(image);
    RALTextureInfo info;
    info.width = image.width;
    info.height = image.height;
    info.mipCount = 1;
    info.surfaceFormat = kRALSurfaceFormat_RGBA8;
    ZKUCodecFactory codecs;
    // Fewer keys when lone keys would make the stream longer than the texels; without keys every
    // element stands for itself, which always fits.
    std::vector<unsigned long> keys = frequentElements(texels);
    // At most three tries: two keys, one, then none, dropping the rarer key first. Only an attempt
    // without keys can end in failure.
    for (;;)
    {
        std::vector<unsigned char> bytes;
        if (RALTextureHeaderRLE::write(info, texels.data(), kElementSize, keys, codecs, bytes))
        {
            file.assign(bytes.begin(), bytes.end());
            return true;
        }
        if (keys.empty())
        {
            error = "the texels could not be encoded";
            return false;
        }
        keys.pop_back();
    }
}
