#include "TexPattern.h"

#include "console/GXTexels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265f;

bool parseColour(std::string const& text, u32& colour)
{
    if (text.size() != 6 && text.size() != 8)
    {
        return false;
    }
    char* end = nullptr;
    unsigned long const value = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0')
    {
        return false;
    }
    u32 const rgba = text.size() == 6 ? static_cast<u32>(value) << 8 | 0xFF : static_cast<u32>(value);
    colour = gxPackColor(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    return true;
}

// Each channel of a and b weighed by t from 0 (a) to 1 (b).
u32 mix(u32 a, u32 b, float t)
{
    u32 out = 0;
    for (int k = 0; k < 4; ++k)
    {
        float const from = static_cast<float>((a >> (8 * k)) & 0xFF);
        float const to = static_cast<float>((b >> (8 * k)) & 0xFF);
        out |= static_cast<u32>(std::lround(from + (to - from) * t)) << (8 * k);
    }
    return out;
}

// A repeatable value in [0, 1] for a lattice point.
float latticeValue(u32 x, u32 y, u32 seed)
{
    u32 h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// The words after the pattern's name, read in order; any missing or malformed one fails.
class Arguments
{
public:
    explicit Arguments(std::istringstream& words) : mWords(words) {}
    bool number(u32& out, u32 low, u32 high)
    {
        std::string word;
        char* end = nullptr;
        if (!(mWords >> word))
        {
            return false;
        }
        unsigned long const value = std::strtoul(word.c_str(), &end, 10);
        out = static_cast<u32>(value);
        return *end == '\0' && word[0] != '-' && value >= low && value <= high;
    }
    bool fraction(float& out)
    {
        std::string word;
        char* end = nullptr;
        if (!(mWords >> word))
        {
            return false;
        }
        out = std::strtof(word.c_str(), &end);
        return *end == '\0' && std::isfinite(out);
    }
    bool colour(u32& out)
    {
        std::string word;
        return (mWords >> word) && parseColour(word, out);
    }
    bool done()
    {
        std::string word;
        return !(mWords >> word);
    }

private:
    std::istringstream& mWords;
};

template <class Texel> void fill(TexImage& image, Texel texel)
{
    for (u32 y = 0; y < image.height; ++y)
    {
        for (u32 x = 0; x < image.width; ++x)
        {
            image.texels[static_cast<std::size_t>(y) * image.width + x] = texel(x, y);
        }
    }
}

bool makeSolid(Arguments& args, TexImage& image)
{
    u32 a = 0;
    if (!args.colour(a) || !args.done())
    {
        return false;
    }
    fill(image, [&](u32, u32) { return a; });
    return true;
}

bool makeChecker(Arguments& args, TexImage& image)
{
    u32 a = 0;
    u32 b = 0;
    u32 cell = 0;
    if (!args.number(cell, 1, TexImage::kMaxSide) || !args.colour(a) || !args.colour(b) || !args.done())
    {
        return false;
    }
    fill(image, [&](u32 x, u32 y) { return ((x / cell + y / cell) % 2) == 0 ? a : b; });
    return true;
}

bool makeGradient(Arguments& args, TexImage& image)
{
    u32 a = 0;
    u32 b = 0;
    if (!args.colour(a) || !args.colour(b) || !args.done())
    {
        return false;
    }
    float const rows = static_cast<float>(image.height > 1 ? image.height - 1 : 1);
    fill(image, [&](u32, u32 y) { return mix(a, b, static_cast<float>(y) / rows); });
    return true;
}

bool makeNoise(Arguments& args, TexImage& image)
{
    u32 a = 0;
    u32 b = 0;
    u32 cell = 0;
    u32 seed = 0;
    if (!args.number(cell, 1, TexImage::kMaxSide) || !args.number(seed, 0, 0xFFFFFFFFu) || !args.colour(a) ||
        !args.colour(b) || !args.done())
    {
        return false;
    }
    // Lattice points wrap at the image's edges, so the noise tiles.
    u32 const across = (image.width + cell - 1) / cell;
    u32 const down = (image.height + cell - 1) / cell;
    fill(image,
         [&](u32 x, u32 y)
         {
             u32 const lx = x / cell;
             u32 const ly = y / cell;
             float const fx = smooth(static_cast<float>(x % cell) / static_cast<float>(cell));
             float const fy = smooth(static_cast<float>(y % cell) / static_cast<float>(cell));
             auto corner = [&](u32 cx, u32 cy) { return latticeValue(cx % across, cy % down, seed); };
             float const top = corner(lx, ly) + (corner(lx + 1, ly) - corner(lx, ly)) * fx;
             float const bottom = corner(lx, ly + 1) + (corner(lx + 1, ly + 1) - corner(lx, ly + 1)) * fx;
             return mix(a, b, top + (bottom - top) * fy);
         });
    return true;
}

bool makeRipple(Arguments& args, TexImage& image)
{
    u32 a = 0;
    u32 b = 0;
    u32 rings = 0;
    float phase = 0.0f;
    if (!args.number(rings, 1, TexImage::kMaxSide) || !args.fraction(phase) || !args.colour(a) ||
        !args.colour(b) || !args.done())
    {
        return false;
    }
    float const cx = static_cast<float>(image.width) / 2.0f;
    float const cy = static_cast<float>(image.height) / 2.0f;
    float const radius = std::sqrt(cx * cx + cy * cy);
    fill(image,
         [&](u32 x, u32 y)
         {
             float const dx = static_cast<float>(x) + 0.5f - cx;
             float const dy = static_cast<float>(y) + 0.5f - cy;
             float const r = std::sqrt(dx * dx + dy * dy) / radius * static_cast<float>(rings);
             return mix(a, b, 0.5f + 0.5f * std::sin(2.0f * kPi * (r - phase)));
         });
    return true;
}

// How far the texel (x, y) lies outside shape, from 0 (inside) to 1, averaged over 4 x 4 samples so
// that the outline is smooth. shape(sx, sy) gives 0 inside and 1 outside, with sx and sy from -1 to 1
// across half sides of `half` texels about (cx, cy), y up.
template <class Shape> float outside(Shape const& shape, u32 x, u32 y, float cx, float cy, float half)
{
    float sum = 0.0f;
    for (int sy = 0; sy < 4; ++sy)
    {
        for (int sx = 0; sx < 4; ++sx)
        {
            float const px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
            float const py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
            sum += shape((px - cx) / half, (cy - py) / half);
        }
    }
    return sum / 16.0f;
}

// A shape centred in the image: the first colour inside, the second outside (or a blend between),
// with x and y from -1 to 1 across the image's shorter side.
template <class Shape> bool makeShape(Arguments& args, TexImage& image, Shape shape)
{
    u32 a = 0;
    u32 b = 0;
    if (!args.colour(a) || !args.colour(b) || !args.done())
    {
        return false;
    }
    float const half = static_cast<float>(std::min(image.width, image.height)) / 2.0f;
    float const cx = static_cast<float>(image.width) / 2.0f;
    float const cy = static_cast<float>(image.height) / 2.0f;
    fill(image, [&](u32 x, u32 y) { return mix(a, b, outside(shape, x, y, cx, cy, half)); });
    return true;
}

// A soft round spot: the first colour at the centre fading to the second at the rim and beyond.
bool makeSpot(Arguments& args, TexImage& image)
{
    return makeShape(args, image, [](float x, float y) { return smooth(std::min(std::sqrt(x * x + y * y), 1.0f)); });
}

// A heart, point down: the first colour inside, the second outside.
bool makeHeart(Arguments& args, TexImage& image)
{
    return makeShape(args, image,
                     [](float x, float y)
                     {
                         // Inside the curve (x^2 + y^2 - 1)^3 = x^2 y^3, scaled to fill the image.
                         float const hx = x * 1.35f;
                         float const hy = y * 1.35f + 0.15f;
                         float const r = hx * hx + hy * hy - 1.0f;
                         return r * r * r - hx * hx * hy * hy * hy <= 0.0f ? 0.0f : 1.0f;
                     });
}

// A leaf lying along x from its stem (-1) to its tip (0.9), broadest a little below its middle.
float leafOutside(float x, float y)
{
    float const s = x / 0.9f;
    bool const blade = std::abs(s) <= 1.0f && std::abs(y) <= 0.42f * (1.0f - s * s) * (1.0f - 0.3f * s);
    bool const stem = x >= -1.0f && x < 0.0f && std::abs(y) <= 0.04f;
    return blade || stem ? 0.0f : 1.0f;
}

// A sheet of COLUMNS x ROWS tiles, row by row from the top, with one leaf in each: the tile's colour
// inside its leaf and the same colour, transparent, around it, so that filtering at the outline
// darkens nothing. Each leaf is turned further than the one before it, so that no two lie alike.
bool makeLeaves(Arguments& args, TexImage& image)
{
    u32 columns = 0;
    u32 rows = 0;
    if (!args.number(columns, 1, image.width) || !args.number(rows, 1, image.height))
    {
        return false;
    }
    std::vector<u32> colours(static_cast<std::size_t>(columns) * rows);
    for (u32& colour : colours)
    {
        if (!args.colour(colour))
        {
            return false;
        }
    }
    if (!args.done())
    {
        return false;
    }
    u32 const tileWidth = image.width / columns;
    u32 const tileHeight = image.height / rows;
    float const half = static_cast<float>(std::min(tileWidth, tileHeight)) / 2.0f;
    fill(image,
         [&](u32 x, u32 y)
         {
             u32 const column = std::min(x / tileWidth, columns - 1);
             u32 const row = std::min(y / tileHeight, rows - 1);
             u32 const tile = row * columns + column;
             float const turn = 0.6f + 2.4f * static_cast<float>(tile);
             float const c = std::cos(turn);
             float const s = std::sin(turn);
             auto const leaf = [&](float lx, float ly)
             { return leafOutside(c * lx + s * ly, c * ly - s * lx); };
             float const cx = (static_cast<float>(column) + 0.5f) * static_cast<float>(tileWidth);
             float const cy = (static_cast<float>(row) + 0.5f) * static_cast<float>(tileHeight);
             u32 const colour = colours[tile];
             return mix(colour, colour & ~gxPackColor(0, 0, 0, 0xFF), outside(leaf, x, y, cx, cy, half));
         });
    return true;
}

struct Pattern
{
    char const* name;
    bool (*make)(Arguments& args, TexImage& image);
};

bool makeNamed(std::string const& name, Arguments& args, TexImage& image)
{
    static constexpr Pattern kPatterns[] = {{"solid", makeSolid},
                                            {"checker", makeChecker},
                                            {"gradient", makeGradient},
                                            {"noise", makeNoise},
                                            {"ripple", makeRipple},
                                            {"spot", makeSpot},
                                            {"heart", makeHeart},
                                            {"leaves", makeLeaves}};
    for (Pattern const& pattern : kPatterns)
    {
        if (name == pattern.name)
        {
            return pattern.make(args, image);
        }
    }
    return false;
}
} // namespace

bool TexPattern::make(std::string const& description, TexImage& image, std::string& error)
{
    std::istringstream lines(description);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name[0] == '#')
        {
            continue;
        }
        Arguments args(words);
        if (!args.number(image.width, 1, TexImage::kMaxSide) ||
            !args.number(image.height, 1, TexImage::kMaxSide))
        {
            error = "the pattern \"" + name + "\" needs a width and a height of 1 to " +
                    std::to_string(TexImage::kMaxSide);
            return false;
        }
        image.texels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
        if (!makeNamed(name, args, image))
        {
            error = "\"" + line + "\" is no pattern this tool makes, or its arguments are wrong";
            return false;
        }
        return true;
    }
    error = "the description names no pattern";
    return false;
}
