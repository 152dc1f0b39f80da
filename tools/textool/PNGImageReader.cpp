/*
 * Loads a PNG through libpng's simplified API in two steps: the header is read first so that the
 * size can be checked before memory is set aside, then the pixels are decoded into image.texels.
 */
#include "PNGImageReader.h"

#include <png.h>

#include <cstring>

bool PNGImageReader::read(std::string const& path, TexImage& image, std::string& error)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
    {
        error = png.message;
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > TexImage::kMaxSide ||
        png.height > TexImage::kMaxSide)
    {
        // Leaving between the two steps must free libpng's state by hand; the finish call does so
        // itself.
        png_image_free(&png);
        error = "the image is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                " texels; a texture's sides are 1 to " + std::to_string(TexImage::kMaxSide);
        return false;
    }
    // Set after the begin call, which fills in the file's own format.
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.texels.assign(static_cast<std::size_t>(png.width) * png.height, 0);
    // Each colour word holds red, green, blue and alpha bytes in memory order, as the format gives.
    if (png_image_finish_read(&png, nullptr, image.texels.data(), 0, nullptr) == 0)
    {
        error = png.message;
        return false;
    }
    return true;
}
