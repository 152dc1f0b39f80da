/*
 * Copies rows pixel by pixel between an image proxy and packed RGB, handing the proxy pointers to
 * the separate colour bytes. The row must hold three times the image's width in bytes.
 */
#include "resource/ZKJpegColorConverter.h"

#include "resource/IZKImageProxy.h"

void ZKJpegColorConverter::formatLineToJpegRGB(unsigned int line, unsigned char* row) const
{
    unsigned int const width = mImage.getWidth();
    for (unsigned int x = 0; x < width; ++x)
    {
        // Pixel 2 starts at byte 6, with red, green and blue at 6, 7 and 8.
        unsigned char* const pixel = row + 3 * x;
        IZKImageProxy::Color color{pixel, pixel + 1, pixel + 2, nullptr};
        mImage.getPixel(x, line, color);
    }
}

void ZKJpegColorConverter::formatLineFromJpegRGB(unsigned int line, unsigned char const* row)
{
    static unsigned char const kOpaque = 255;
    unsigned int const width = mImage.getWidth();
    for (unsigned int x = 0; x < width; ++x)
    {
        unsigned char const* const pixel = row + 3 * x;
        IZKImageProxy::ConstColor const color{pixel, pixel + 1, pixel + 2, &kOpaque};
        mImage.setPixel(x, line, color);
    }
}
