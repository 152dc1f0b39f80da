// Writes a movie in the video kit stand-in's format (docs/movie-format.md):
//   movietool [--fps N[/D]] [--tone HZ] [--rate HZ] (--pattern WxH --frames N | PNG...) OUTPUT
// The frames are the PNG files in order (all of one size) or a generated pattern of colour
// gradients with a bar crossing the picture. With --tone the movie carries a mono sine of that
// pitch at the given sample rate (32000 by default); without it the movie is silent.
#include "videokit/BinkMovieFormat.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// What the command line asks for. Width and height stay 0 until --pattern or the first PNG sets
// them, and a tone of 0 means a silent movie.
struct Options
{
    u32 rateNumerator = 30;
    u32 rateDenominator = 1;
    double tone = 0.0;
    u32 pcmRate = 32000;
    u32 width = 0;
    u32 height = 0;
    u32 frames = 0;
    bool pattern = false;
    std::vector<std::string> pngs;
    std::string output;
};

// The format must contain exactly one %s for the detail; fixed messages are passed as the detail
// of a plain "%s". Returns 1 so that main can return the result directly.
int fail(char const* format, char const* detail)
{
    std::fprintf(stderr, "movietool: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n");
    return 1;
}

bool parseUnsigned(char const* text, u32 low, u32 high, u32& out)
{
    char* end = nullptr;
    unsigned long const value = std::strtoul(text, &end, 10);
    // Rejects empty text, trailing characters as in "30x", and values out of range. Overflowing
    // text comes back as ULONG_MAX and fails against a smaller high limit. The output is left
    // alone on failure.
    if (end == text || *end != '\0' || value < low || value > high)
    {
        return false;
    }
    out = static_cast<u32>(value);
    return true;
}

bool parseRate(std::string const& text, Options& options)
{
    // Without a slash the whole text is the numerator: "25" means 25/1, while "30000/1001" gives
    // about 29.97 frames a second. The lower limit of 1 keeps zero out of the later divisions.
    std::size_t const slash = text.find('/');
    std::string const numerator = text.substr(0, slash);
    std::string const denominator = slash == std::string::npos ? "1" : text.substr(slash + 1);
    return parseUnsigned(numerator.c_str(), 1, 0xFFFF, options.rateNumerator) &&
           parseUnsigned(denominator.c_str(), 1, 0xFFFF, options.rateDenominator);
}

bool parseSize(std::string const& text, Options& options)
{
    std::size_t const x = text.find('x');
    return x != std::string::npos &&
           parseUnsigned(text.substr(0, x).c_str(), 1, BinkMovieHeader::kMaxSide, options.width) &&
           parseUnsigned(text.substr(x + 1).c_str(), 1, BinkMovieHeader::kMaxSide, options.height);
}

// False, with a message, when the command line is malformed.
bool parseArguments(int argc, char** argv, Options& options)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // The reference stays on the option while ++i consumes its value, so the error below names
        // the option and not the value.
        std::string const& word = words[i];
        bool const hasValue = i + 1 < words.size();
        bool ok = true;
        if (word == "--fps" && hasValue)
        {
            ok = parseRate(words[++i], options);
        }
        else if (word == "--tone" && hasValue)
        {
            u32 hertz = 0;
            ok = parseUnsigned(words[++i].c_str(), 1, 20000, hertz);
            options.tone = hertz;
        }
        else if (word == "--rate" && hasValue)
        {
            ok = parseUnsigned(words[++i].c_str(), 8000, BinkMovieHeader::kMaxPCMRate, options.pcmRate);
        }
        else if (word == "--pattern" && hasValue)
        {
            options.pattern = true;
            ok = parseSize(words[++i], options);
        }
        else if (word == "--frames" && hasValue)
        {
            // An option that comes last without its value fails the hasValue tests and ends in the
            // "--" branch as an error.
            ok = parseUnsigned(words[++i].c_str(), 1, BinkMovieHeader::kMaxFrames, options.frames);
        }
        else if (word.starts_with("--"))
        {
            ok = false;
        }
        else
        {
            options.pngs.push_back(word);
        }
        if (!ok)
        {
            fail("cannot read the argument \"%s\"", word.c_str());
            return false;
        }
    }
    if (options.pngs.empty())
    {
        fail("%s", "usage: movietool [--fps N[/D]] [--tone HZ] [--rate HZ] (--pattern WxH --frames N | "
                   "PNG...) OUTPUT");
        return false;
    }
    // The last plain word is the output, even with --pattern, where it is the only one expected.
    options.output = options.pngs.back();
    options.pngs.pop_back();
    // The two sides are equal when both a pattern and PNG files were given, or neither. A pattern
    // also needs a frame count, by which makePattern divides.
    if (options.pattern == !options.pngs.empty() || (options.pattern && options.frames == 0))
    {
        fail("%s", "give either --pattern with --frames or PNG frames");
        return false;
    }
    return true;
}

// RGB rows of the file; false, with a message, when it cannot be read or its size differs.
bool readPNG(std::string const& path, Options& options, std::vector<u8>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        fail("cannot read %s", path.c_str());
        return false;
    }
    // Asks libpng for 8-bit RGB whatever the file holds. It has to be set before PNG_IMAGE_SIZE,
    // which computes the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    // The first file read fixes the size that later ones are compared with.
    if (options.width == 0)
    {
        options.width = image.width;
        options.height = image.height;
    }
    if (image.width != options.width || image.height != options.height ||
        image.width > BinkMovieHeader::kMaxSide || image.height > BinkMovieHeader::kMaxSide)
    {
        // After a successful begin, libpng holds state until the read is finished or freed, so
        // leaving early has to free it.
        png_image_free(&image);
        fail("%s differs in size from the first frame or is larger than 1024", path.c_str());
        return false;
    }
    rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is how they are appended to the movie.
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
    {
        fail("cannot decode %s", path.c_str());
        return false;
    }
    return true;
}

void makePattern(Options const& options, u32 frame, std::vector<u8>& rgb)
{
    rgb.resize(std::size_t(options.width) * options.height * 3);
    // The bar starts at the left edge and moves in equal shares. At width 320 with 10 frames,
    // frame 9 has it at 288, and its width of 20 ends it at column 307. Below width 32 the minimum
    // of 2 applies.
    u32 const bar = frame * options.width / options.frames;
    u32 const barWidth = std::max<u32>(2, options.width / 16);
    u8* p = rgb.data();
    for (u32 y = 0; y < options.height; ++y)
    {
        for (u32 x = 0; x < options.width; ++x, p += 3)
        {
            bool const onBar = x >= bar && x < bar + barWidth;
            // Red grows with x and green with y, from 0 up to at most 254, so the white bar stays
            // distinct from the gradient.
            p[0] = onBar ? 255 : static_cast<u8>(x * 255 / options.width);
            p[1] = onBar ? 255 : static_cast<u8>(y * 255 / options.height);
            p[2] = onBar ? 255 : 128;
        }
    }
}

// The sample counter belongs to the caller and runs on across frames. Starting at 0 for each frame
// would break the sine's phase at the joins and be heard as clicks.
void appendTone(Options const& options, u32 samplesPerFrame, u64& sample, std::vector<u8>& out)
{
    for (u32 i = 0; i < samplesPerFrame; ++i, ++sample)
    {
        double const phase =
            2.0 * std::numbers::pi * options.tone * static_cast<double>(sample) / options.pcmRate;
        // The peak of 8000 fits a signed 16-bit sample. Its bits are taken as unsigned and written
        // high byte first.
        auto const value = static_cast<u16>(static_cast<s16>(std::lround(8000.0 * std::sin(phase))));
        out.push_back(static_cast<u8>(value >> 8));
        out.push_back(static_cast<u8>(value));
    }
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options))
    {
        return 1;
    }
    std::vector<u8> rgb;
    // The first PNG is read ahead of the loop because the header needs its size. The loop then
    // reuses these pixels for frame 0.
    if (!options.pattern && !readPNG(options.pngs.front(), options, rgb))
    {
        return 1;
    }
    BinkMovieHeader header;
    header.width = static_cast<u16>(options.width);
    header.height = static_cast<u16>(options.height);
    header.frames = options.pattern ? options.frames : static_cast<u32>(options.pngs.size());
    header.rateNumerator = options.rateNumerator;
    header.rateDenominator = options.rateDenominator;
    if (options.tone > 0.0)
    {
        header.pcmRate = options.pcmRate;
        header.channels = 1;
        // Enough samples that the sound never runs short of the pictures.
        u64 const perFrame = (u64(options.pcmRate) * options.rateDenominator + options.rateNumerator - 1) /
                             options.rateNumerator;
        // The count was rounded up: 32000 samples at 30 frames a second make 1067 a frame, not
        // 1066. It has to fit a 16-bit field, and slow rates can exceed that: 1/3 frame a second
        // needs 96000.
        if (perFrame > 0xFFFF)
        {
            return fail("%s", "too many samples a frame: raise the frame rate or lower the sample rate");
        }
        header.samplesPerFrame = static_cast<u16>(perFrame);
    }
    std::vector<u8> bytes(BinkMovieHeader::kBytes);
    binkWriteMovieHeader(header, bytes.data());
    u64 sample = 0;
    for (u32 frame = 0; frame < header.frames; ++frame)
    {
        if (options.pattern)
        {
            makePattern(options, frame, rgb);
        }
        else if (frame > 0 && !readPNG(options.pngs[frame], options, rgb))
        {
            return 1;
        }
        // Each frame is stored as its picture followed directly by its sound.
        bytes.insert(bytes.end(), rgb.begin(), rgb.end());
        appendTone(options, header.samplesPerFrame * header.channels, sample, bytes);
    }
    BinkMovieHeader check;
    // Reads the finished bytes back with the format's own reader before the output is opened, so a
    // movie it rejects does not overwrite an existing file. A null reason means the header was
    // accepted.
    if (char const* reason = binkReadMovieHeader(bytes.data(), bytes.size(), check))
    {
        return fail("the movie would be invalid: %s", reason);
    }
    std::ofstream out(options.output, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing first makes the test below cover buffered bytes that could not be written.
    out.close();
    if (!out)
    {
        return fail("cannot write %s", options.output.c_str());
    }
    return 0;
}
