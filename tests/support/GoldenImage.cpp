/*
 * Reads and writes 8-bit RGB PNGs through libpng's simplified API and judges a picture against its
 * stored golden. The comparison runs first and also hands back the golden it loaded; the
 * environment variable then decides whether a mismatch rewrites the golden or leaves pictures for
 * inspection. Pixel loops index both buffers with the same offsets, so they rely on equal
 * dimensions and on rgb holding width * height * 3 bytes.
 */
#include "support/GoldenImage.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
std::string goldenPath(std::string const& name)
{
    return std::string(ZK_GOLDEN_DIR) + "/" + name + ".png";
}

// Starts from a copy of the actual picture, so size and layout carry over. A matching channel of
// 200 is dimmed to 50, while a differing pixel becomes 255, 0, 0.
GoldenPicture difference(GoldenPicture const& actual, GoldenPicture const& golden, int tolerance)
{
    GoldenPicture diff = actual;
    for (std::size_t i = 0; i + 2 < diff.rgb.size(); i += 3)
    {
        bool differs = false;
        for (int ch = 0; ch < 3; ++ch)
        {
            differs = differs || std::abs(actual.rgb[i + ch] - golden.rgb[i + ch]) > tolerance;
        }
        for (int ch = 0; ch < 3; ++ch)
        {
            diff.rgb[i + ch] =
                differs ? (ch == 0 ? 255 : 0) : static_cast<std::uint8_t>(actual.rgb[i + ch] / 4);
        }
    }
    return diff;
}
} // namespace

bool readPng(std::string const& path, GoldenPicture& picture)
{
    png_image image;
    // libpng requires the struct to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return false;
    }
    // Must be set before the size is computed: it makes libpng convert whatever the file holds to
    // three bytes per pixel, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool writePng(std::string const& path, GoldenPicture const& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

namespace
{
// Whether the picture matches its golden: success, or why not. Leaves no files.
::testing::AssertionResult compareWithGolden(std::string const& name, GoldenPicture const& actual,
                                             GoldenPicture& golden, int tolerance, std::uint32_t maxDiffering)
{
    if (!readPng(goldenPath(name), golden))
    {
        return ::testing::AssertionFailure() << "no golden " << goldenPath(name);
    }
    if (golden.width != actual.width || golden.height != actual.height)
    {
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << ", golden " << golden.width << "x" << golden.height;
    }
    std::uint32_t differing = 0;
    for (std::size_t i = 0; i + 2 < actual.rgb.size(); i += 3)
    {
        bool differs = false;
        for (int ch = 0; ch < 3; ++ch)
        {
            // The bytes are promoted to int before subtracting, so 3 - 5 gives -2 and not 254.
            // With a tolerance of 4, a gap of 4 passes and 5 differs.
            differs = differs || std::abs(actual.rgb[i + ch] - golden.rgb[i + ch]) > tolerance;
        }
        // Counts pixels, not channels: one with all three channels off adds 1.
        differing += differs ? 1 : 0;
    }
    if (differing <= maxDiffering)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ by more than " << tolerance << " (allowed "
           << maxDiffering << "); see golden-failures/";
}
} // namespace

::testing::AssertionResult matchesGolden(std::string const& name, GoldenPicture const& actual, int tolerance,
                                         std::uint32_t maxDiffering)
{
    GoldenPicture golden;
    ::testing::AssertionResult const compared =
        compareWithGolden(name, actual, golden, tolerance, maxDiffering);
    char const* update = std::getenv("ZK_UPDATE_GOLDENS");
    if (update != nullptr && std::strcmp(update, "1") == 0)
    {
        // Only the pictures that no longer match are rewritten: an update leaves the others untouched.
        return compared || writePng(goldenPath(name), actual)
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "cannot write " << name;
    }
    // A golden that could not be opened is still 0 by 0, so a non-empty picture skips this block
    // and difference never indexes an empty buffer.
    if (!compared && golden.width == actual.width && golden.height == actual.height)
    {
        std::filesystem::create_directories("golden-failures");
        writePng("golden-failures/" + name + ".actual.png", actual);
        writePng("golden-failures/" + name + ".diff.png", difference(actual, golden, tolerance));
    }
    return compared;
}
